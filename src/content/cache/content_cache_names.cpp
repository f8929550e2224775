/*
 * Maps entry names to preference keys and back, takes chunk names apart, and decides whether
 * stored bytes count as text. An entry is accepted by isUsableText in two passes, first for valid
 * UTF-8 and then for a visible character, and readUsableFile applies that to a whole file. The
 * functions keep no state except the step hook.
 */
#include "content/cache/content_cache_names.h"

#include "content/cache/content_cache_store.h"

#include <QFile>

#include <cstdint>
#include <cstring>

namespace clinova::content_cache {

namespace {

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        // Skips ASCII eight bytes at a time: the mask picks the top bit of each byte, which is set
        // only outside ASCII. memcpy allows any alignment.
        while (end - p >= 8) {
            std::uint64_t word;
            std::memcpy(&word, p, 8);
            if (word & 0x8080808080808080ULL)
                break;
            p += 8;
        }
        if (p == end)
            break;
        const unsigned char b = *p;
        if (b < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        // 0x80 to 0xBF can only continue a character, 0xC0 and 0xC1 could only start overlong
        // forms, and bytes above 0xF4 lie beyond Unicode; all of them fail.
        if (b >= 0xC2 && b <= 0xDF)
            length = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            length = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            length = 4;
        else
            return false;
        if (end - p < length)
            return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
        }
        // For example E0 9F 80 is overlong because 9F is below A0, and ED A0 80 would be the
        // surrogate U+D800.
        if ((b == 0xE0 && p[1] < 0xA0) || (b == 0xED && p[1] > 0x9F) || (b == 0xF0 && p[1] < 0x90)
            || (b == 0xF4 && p[1] > 0x8F))
            return false; // overlong, surrogate or beyond U+10FFFF
        p += length;
    }
    return true;
}

// Whether a UTF-8 text holds a character that is not white space (the test of QString::trimmed).
bool utf8HasMoreThanWhiteSpace(QByteArrayView utf8)
{
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *end = p + utf8.size();
    while (p < end) {
        const unsigned char b = *p;
        if (b < 0x80) {
            if (!QChar::isSpace(char32_t(b)))
                return true;
            ++p;
            continue;
        }
        const int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : 2;
        if (end - p < length)
            return true;
        // The mask keeps the payload bits of the lead byte. E2 80 83 has length 3 and mask 0x0F:
        // 2, then 0x80, then 0x2003, an em space, so the scan goes on.
        char32_t cp = b & (0x7F >> length);
        for (int i = 1; i < length; ++i)
            cp = (cp << 6) | (p[i] & 0x3F);
        if (!QChar::isSpace(cp))
            return true;
        p += length;
    }
    return false;
}

} // namespace

bool hasMoreThanWhiteSpace(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isSpace())
            return true;
    }
    return false;
}

bool isUsableText(QByteArrayView bytes)
{
    // The order matters: the second test decodes without checking the continuation bytes.
    return isValidUtf8(bytes) && utf8HasMoreThanWhiteSpace(bytes);
}

std::optional<QByteArray> readUsableFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    // A read that broke off is rejected, so a partial text is not taken for the entry.
    if (file.error() != QFileDevice::NoError || !isUsableText(bytes))
        return std::nullopt;
    return bytes;
}


QString chunkName(const QString &key, const QString &checksum)
{
    return key + QLatin1Char('.') + checksum;
}

QString snapshotName(const QString &snapshotId)
{
    return kLegacyManifestName + QLatin1Char('.') + snapshotId;
}

QString preferenceKeyOf(const QString &name)
{
    if (name == kLegacyManifestName)
        return kLegacyManifestKey;
    // The dot belongs to the test: "manifest.ab" becomes the snapshot key ending in "ab", while a
    // chunk named "manifest_x" falls through to the chunk prefix.
    if (name.startsWith(kLegacyManifestName + QLatin1Char('.')))
        return kSnapshotPrefix + name.mid(kLegacyManifestName.size() + 1);
    return kChunkPrefix + name;
}

std::optional<QString> entryNameOfPreference(const QString &key)
{
    if (key.startsWith(kChunkPrefix))
        return key.mid(kChunkPrefix.size());
    if (key.startsWith(kSnapshotPrefix))
        return snapshotName(key.mid(kSnapshotPrefix.size()));
    // Compared as a whole, because the keys of the pointer and the snapshots begin with the same
    // characters.
    if (key == kLegacyManifestKey)
        return kLegacyManifestName;
    return std::nullopt;
}

std::optional<QString> optionalChunkKeyOf(const QString &name)
{
    QString key = name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Only a well-formed checksum is cut off; with any other ending the whole name is tested as a
    // key.
    if (dot > 0 && isChunkChecksum(QStringView(name).mid(dot + 1)))
        key = name.left(dot);
    if (isOptionalChunkKey(key) && isChunkKey(key))
        return key;
    return std::nullopt;
}

std::optional<ContentManifestChunk> splitChunkName(const QString &name)
{
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // Covers both a name without a dot (-1) and one with an empty key (0).
    if (dot <= 0)
        return std::nullopt;
    ContentManifestChunk chunk{name.left(dot), name.mid(dot + 1)};
    if (!isChunkKey(chunk.key) || !isChunkChecksum(chunk.checksum))
        return std::nullopt;
    return chunk;
}

void assertChunkKey(const QString &key)
{
    if (!isChunkKey(key))
        throw ContentCacheArgumentError(QStringLiteral("chunkKey"), QStringLiteral("Must match [a-z0-9_]+"), key);
}

void assertChecksum(const QString &checksum)
{
    if (!isChunkChecksum(checksum))
        throw ContentCacheArgumentError(QStringLiteral("checksum"), QStringLiteral("Must be a lowercase SHA-256 value"),
                                        checksum);
}

std::function<void(const QString &)> &stepHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

void step(const QString &name)
{
    // The hook runs on the thread that does the step, which may be a worker. An exception from it
    // reaches the step's caller.
    if (const auto &hook = stepHook())
        hook(name);
}

} // namespace clinova::content_cache
