#pragma once
#include "content/catalog/content_bundle.h"
#include "content/parsing/content_exception.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

#include <string_view>

namespace clinova {

// A bundle that breaks a rule of the bundle format. Text form:
// "ContentBundleParseException: " followed by the message.
class ContentBundleParseException : public ContentException
{
public:
    explicit ContentBundleParseException(QString message)
        : ContentException("ContentBundleParseException", std::move(message))
    {
    }
};

// The strict reader of one content bundle (one content chunk). Every rule of the format is
// checked; the first violation ends the parse with a `ContentBundleParseException` naming the
// offending key, and nothing partial is returned. Lenient only with absent optional keys,
// unknown keys, optional string lists given as one string, optional https addresses that are
// not https (dropped) and deletions written as "type:id". Stateless and thread-safe.
class ContentBundleParser
{
public:
    // Whether the finished bundle's internal links are checked against the built-in catalogue.
    // The sync reads all chunks of a version without the check and then checks them together.
    enum class LinkCheck { validate, skip };

    explicit ContentBundleParser(int supportedSchemaVersion = 1) : m_supportedSchemaVersion(supportedSchemaVersion) {}

    int supportedSchemaVersion() const { return m_supportedSchemaVersion; }

    // Reads the decoded top-level object (taken by value: pass it with std::move when it is no
    // longer needed, and its parts are moved into the bundle instead of being copied). With
    // LinkCheck::validate a broken internal link throws `ContentLinkValidationException`.
    ContentBundle parseMap(nlohmann::ordered_json root, LinkCheck links = LinkCheck::validate) const;

    // Decodes a UTF-8 JSON text (`decodeJson`: a text that is not JSON, or nested too deep, throws
    // `JsonDecodeError`) and reads it with the link check: a root that is not an object fails
    // with "Bundle root must be an object.".
    ContentBundle parseJson(std::string_view utf8) const;
    ContentBundle parseJson(const QByteArray &utf8) const
    {
        return parseJson(std::string_view(utf8.constData(), std::size_t(utf8.size())));
    }

private:
    int m_supportedSchemaVersion;
};

} // namespace clinova
