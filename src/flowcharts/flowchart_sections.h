#pragma once
#include "content/items/clinical_flowchart.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace clinova {

// The sections of a flowchart page at their fixed positions: 0 initial assessment, 1 decision
// points, 2 management, 3 disposition, 4 key pearls; 5 is the source. A position keeps its number
// whether or not its section shows.
struct FlowchartSectionDef
{
    int position = 0;
    QString field{}; // the field name, also the last part of its content key
    QString titleKey{}; // the heading's translation key
    QString icon{}; // Material icon name
    quint32 color = 0; // 0xAARRGGBB
};

constexpr int flowchartSourcePosition = 5;

// The five text sections in position order.
const QList<FlowchartSectionDef> &flowchartSectionDefs();
// The source section (position 5).
const FlowchartSectionDef &flowchartSourceDef();

// The stored text of a section position 0 to 4 (empty for any other position).
QString flowchartStoredSection(const ClinicalFlowchart &flowchart, int position);

// The text of a section position 0 to 4 in `lang`: the overlay text of "flowcharts.<id>.<field>",
// the stored text as fallback.
QString flowchartSectionText(const ClinicalFlowchart &flowchart, int position, const QString &lang);

// The reference text in `lang`: the quiet lookup of "flowcharts.<id>.reference", the stored text as
// fallback (its markup still in; the source card shows it as plain text).
QString flowchartReferenceText(const ClinicalFlowchart &flowchart, const QString &lang);

// A text shows when it is not empty after trimming white space.
bool flowchartTextShows(const QString &text);

// The source section shows with a reference text or a reference address.
bool flowchartSourceShows(const ClinicalFlowchart &flowchart, const QString &lang);

// The expanded flags of a page: one per section position 0 to 4, and a sixth for the source when
// it shows when the page is first built; all open. The list keeps its length for the page's life:
// a position beyond its end reads as collapsed and is never changed.
QList<bool> initialFlowchartFlags(bool sourceShows);
bool flowchartFlag(const QList<bool> &flags, int position);
// The flags with position's flag inverted (unchanged beyond the end).
QList<bool> toggledFlowchartFlags(QList<bool> flags, int position);
// The flags with position's flag set (unchanged beyond the end): the jump menu's choice.
QList<bool> openedFlowchartFlags(QList<bool> flags, int position);

// The scroll offset that shows a section after a jump: its top placed at alignment 0.1 of the room
// the viewport leaves around it (0 puts the section's top at the viewport's top, 1 its bottom at
// the bottom), kept within 0 and the largest offset of the content.
double flowchartJumpOffset(double sectionTop, double sectionHeight, double viewportHeight, double contentHeight);

} // namespace clinova
