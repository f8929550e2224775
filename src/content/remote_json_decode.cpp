/*
 * Parses a text through nlohmann's SAX interface so that nesting can be checked while the tree is
 * built. sax_parse sends its events to the reader, which forwards them to the library's DOM
 * builder; that builder writes into the tree the decoder returns. Syntax errors, library
 * exceptions and excess depth leave as RemoteJsonDecodeError.
 */
#include "content/remote_json_decode.h"

namespace clinova {
namespace {

using Json = nlohmann::ordered_json;

// Builds the tree like the library's own reader and counts open containers on the way.
class DepthCappedReader final : public nlohmann::json_sax<Json>
{
public:
    explicit DepthCappedReader(Json &result) : m_dom(result) {}

    bool null() override { return m_dom.null(); }
    bool boolean(bool value) override { return m_dom.boolean(value); }
    bool number_integer(number_integer_t value) override { return m_dom.number_integer(value); }
    bool number_unsigned(number_unsigned_t value) override { return m_dom.number_unsigned(value); }
    bool number_float(number_float_t value, const string_t &text) override { return m_dom.number_float(value, text); }
    bool string(string_t &value) override { return m_dom.string(value); }
    bool binary(binary_t &value) override { return m_dom.binary(value); }
    bool key(string_t &value) override { return m_dom.key(value); }
    bool start_object(std::size_t size) override
    {
        enter();
        return m_dom.start_object(size);
    }
    bool end_object() override
    {
        --m_depth;
        return m_dom.end_object();
    }
    bool start_array(std::size_t size) override
    {
        enter();
        return m_dom.start_array(size);
    }
    bool end_array() override
    {
        --m_depth;
        return m_dom.end_array();
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &error) override
    {
        // Throwing ends sax_parse at once, so decodeRemoteJson can ignore its bool result. The
        // error is no json exception, so the catch there does not wrap it a second time.
        throw RemoteJsonDecodeError(error.what());
    }

private:
    void enter()
    {
        // The count goes up before the builder sees the container: the 256th open level passes,
        // the 257th throws before a node is made for it.
        if (++m_depth > kRemoteJsonMaxDepth)
            throw RemoteJsonDecodeError("nesting deeper than " + std::to_string(kRemoteJsonMaxDepth) + " levels");
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    int m_depth = 0;
};

} // namespace

nlohmann::ordered_json decodeRemoteJson(std::string_view utf8)
{
    Json result;
    DepthCappedReader reader(result);
    try {
        Json::sax_parse(utf8.begin(), utf8.end(), &reader);
    } catch (const nlohmann::json::exception &error) {
        throw RemoteJsonDecodeError(error.what());
    }
    return result;
}

} // namespace clinova
