#pragma once
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace clinova {

// Collects the texts of one search text: absent and empty texts drop out, the rest are joined
// with one blank in the order added and passed through `novaSearchNormalize` once.
class SearchTextBuilder
{
public:
    void add(const QString &text)
    {
        if (!text.isEmpty())
            m_texts.append(text);
    }
    void add(const std::optional<QString> &text)
    {
        if (text)
            add(*text);
    }
    QString build() const;

private:
    QStringList m_texts;
};

// The first `limit` characters of a text (code points, so a character outside the basic plane is
// never cut in half) when it has more than `limit`; otherwise the text itself.
QString snipCharacters(const QString &text, qsizetype limit);

} // namespace clinova
