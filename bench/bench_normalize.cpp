// Throughput of the search-text normalisation: one large mixed Turkish/German/English text, many
// short item texts (as when a search index is built), and the Turkish stems of every token.
#include "text/search_normalize.h"

#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QStringList>

#include <cstdio>

using namespace clinova;

namespace {

// Null-terminated UTF-16, as `QString::fromUtf16` needs when it gets no length. Each entry is
// drawn with equal chance, so adding or removing one changes the generated text and makes earlier
// figures incomparable.
const char16_t *const kWords[] = {
    // Turkish
    u"İlaç", u"dozu", u"ağrı", u"hastalarda", u"böbrek", u"yetmezliği", u"karaciğer", u"çocuklarda",
    u"günde", u"iki", u"kez", u"şurup", u"öksürük", u"ateşli", u"İshal", u"bulantı", u"kusma",
    u"Kalp", u"hızı", u"tansiyon", u"düşük", u"yüksek", u"ŞİDDETLİ", u"göğüs", u"ağrısı", u"kanama",
    u"Bayılma", u"ılık", u"şişlik", u"ÖNERİLEN", u"kullanımı", u"değerlendirilmeli",
    // German
    u"Straße", u"Übelkeit", u"Erbrechen", u"Nierenfunktion", u"eingeschränkt", u"Dosisanpassung",
    u"Säuglinge", u"Größe", u"Gewicht", u"täglich", u"Kontraindikation", u"Überdosierung",
    u"ÄRZTLICHE", u"Behandlung", u"Schwangerschaft", u"Blutdruck", u"Herzfrequenz",
    // English
    u"dose", u"renal", u"impairment", u"hepatic", u"adjustment", u"children", u"adults", u"mg/kg",
    u"every", u"hours", u"maximum", u"daily", u"contraindicated", u"pregnancy", u"Severe",
    u"Norepinephrine", u"qSOFA", u"score", u"café", u"Brand®", u"Trade™",
};
// The repeated plain space is a weight: 3 of 10 draws give it.
const char16_t *const kGlue[] = {u" ", u" ", u" ", u", ", u". ", u" (", u") ", u" - ", u"\n", u": "};

// Writes the same words to the text and to the current item, so the items are consecutive slices
// of the text. An unfinished last slice is dropped. `items` must not be null.
QString generateText(qsizetype targetUnits, QStringList *items)
{
    // The fixed seed gives the same text on every run, so runs can be compared.
    QRandomGenerator rng(42);
    QString text;
    // The last word and glue may pass the target by up to 19 units (17 + 3 at the longest); the
    // spare 64 avoid a reallocation.
    text.reserve(targetUnits + 64);
    QString item;
    while (text.size() < targetUnits) {
        const QString word = QString::fromUtf16(kWords[rng.bounded(int(std::size(kWords)))]);
        const QString glue = QString::fromUtf16(kGlue[rng.bounded(int(std::size(kGlue)))]);
        text += word;
        text += glue;
        item += word;
        item += glue;
        // The limit is drawn anew after each word, from 40 to 119. An item of 60 units is cut when
        // the draw is below 20, one time in four; from 120 units on it is always cut.
        if (item.size() > 40 + rng.bounded(80)) {
            items->append(item);
            item.clear();
        }
    }
    return text;
}

// A UTF-16 code unit takes two bytes: 4 * 1024 * 1024 units are 8 MB.
double megabytes(qsizetype codeUnits)
{
    return double(codeUnits) * 2.0 / (1024.0 * 1024.0);
}

} // namespace

int main()
{
    QStringList items;
    const QString text = generateText(4 * 1024 * 1024, &items);
    qsizetype itemUnits = 0;
    for (const QString &item : items)
        itemUnits += item.size();

    constexpr int kRounds = 10;
    // Summing the result sizes and printing them keeps the compiler from dropping the measured
    // calls as unused.
    std::size_t sink = 0;

    QElapsedTimer timer;
    timer.start();
    QString normalised;
    for (int round = 0; round < kRounds; ++round) {
        normalised = normalizeSearchText(text);
        sink += std::size_t(normalised.size());
    }
    const double largeSeconds = double(timer.nsecsElapsed()) / 1e9;

    timer.restart();
    for (int round = 0; round < kRounds; ++round) {
        for (const QString &item : items)
            sink += std::size_t(normalizeSearchText(item).size());
    }
    const double itemSeconds = double(timer.nsecsElapsed()) / 1e9;

    // Split before the timer restarts, so only the stemming is measured.
    const QStringList tokens = normalised.split(u' ', Qt::SkipEmptyParts);
    timer.restart();
    // A single pass, so the time per token below is not divided by `kRounds`.
    for (const QString &token : tokens)
        sink += std::size_t(turkishStems(token).size());
    const double stemSeconds = double(timer.nsecsElapsed()) / 1e9;

    std::printf("normalizeSearchText, one text of %.1f MB (UTF-16): %.0f MB/s\n",
                megabytes(text.size()), megabytes(text.size()) * kRounds / largeSeconds);
    std::printf("normalizeSearchText, %lld item texts of %.0f code units on average: %.0f MB/s, %.0f ns per item\n",
                static_cast<long long>(items.size()), double(itemUnits) / double(items.size()),
                megabytes(itemUnits) * kRounds / itemSeconds,
                itemSeconds * 1e9 / double(kRounds) / double(items.size()));
    std::printf("turkishStems, %lld tokens: %.0f ns per token\n", static_cast<long long>(tokens.size()),
                stemSeconds * 1e9 / double(tokens.size()));
    std::printf("(checksum %zu)\n", sink);
    return 0;
}
