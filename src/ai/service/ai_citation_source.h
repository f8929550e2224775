#pragma once
#include "ai/models/ai_source.h"
#include "ai/service/ai_citation_folding.h"
#include "text/sentence_split.h"

#include <QList>
#include <QString>
#include <QStringView>

namespace clinova {

// The whole text of one content section as its page shows it, and its whole sentences
// (text/sentence_split.h `wholeTextSentences`, the list the retriever sends from): what a verified
// citation shows is read here, whatever part of the section was sent.
struct CitationPage
{
    QString text{};
    QList<TextSentence> sentences{};

    static CitationPage read(QStringView text);
};

// One passage of a sent section text, a stretch between gap marks (AiSourceSection::kGapMark):
// its words (ai_citation_folding.h), in which a quote must stand, and where it stands in its page.
struct CitationPassage
{
    CitationText words{};
    qsizetype page = 0; // among the pages of its source
    qsizetype at = 0; // where the passage's text begins in the page: a word is at `at` + its begin
};

// A source as the citation verifier reads it: the pages of its sections and the passages sent of
// them, in page order.
//
// A sent section whose page is known (AiSourceSection::page) has each of its passages placed in
// that page: the retriever sends the page's own text, neighbours joined by the page's white space
// and cut after a list item or at a white space, so each passage stands in the page as it was
// sent. Its place is the first one after the passage before that fits the gap marks around it: a
// passage with no mark before it begins the page, one with no mark after it ends it, and a mark
// between two passages stands for text of the page left out between them. So a passage that could
// stand twice ("Triptanen." in "Triptanen. Nicht kombinieren mit:⏎Triptanen.") is read where it
// was taken from. A passage that the page does not hold so is left out: nothing in it verifies.
// A section without a page (a source made by hand) is its own page, each passage a page of its
// own.
struct CitationSource
{
    QList<CitationPage> pages{};
    QList<CitationPassage> passages{};

    static CitationSource read(const AiSource &source);
};

} // namespace clinova
