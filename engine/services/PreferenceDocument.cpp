#include "engine/services/PreferenceDocument.h"

#include <limits>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

using Json = nlohmann::json;

// Where a shown prefix of `text` ends: on a character boundary.
size_t PrefixEnd(const std::string& text) {
    if (text.size() <= ShownPrefix) return text.size();
    size_t end = ShownPrefix;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return end;
}

// What follows a prefix that was cut short.
std::string CutNote(const std::string& text) {
    return text.size() <= ShownPrefix ? std::string() : "... (" + std::to_string(text.size()) + " bytes)";
}

std::string Prefix(const std::string& text) { return text.substr(0, PrefixEnd(text)) + CutNote(text); }

// As JSON text, with control characters escaped and broken UTF-8 replaced.
std::string QuotedPrefix(const std::string& text) {
    return Json(text.substr(0, PrefixEnd(text))).dump(-1, ' ', false, Json::error_handler_t::replace) + CutNote(text);
}

// The library's message without its internal tag, the last token cut short.
std::string LibraryMessage(const Json::exception& e, const std::string& lastToken) {
    std::string what = e.what();
    const size_t tagEnd = what.find("] ");
    if (what.starts_with("[json.exception.") && tagEnd != std::string::npos) what.erase(0, tagEnd + 2);
    if (lastToken.size() > ShownPrefix) {
        if (const size_t at = what.find(lastToken); at != std::string::npos) {
            what.replace(at, lastToken.size(), Prefix(lastToken));
        }
    }
    return what;
}

// Receives the tokens of the file and keeps the values of the top object;
// anything else stops the reading with `problem` set.
class Reader final : public Json::json_sax_t {
public:
    explicit Reader(std::map<std::string, int32_t>& values) : _values(values) {}

    std::string problem;

    bool null() override { return Refuse("null", "(null) is null, not an integer"); }
    bool boolean(bool value) override {
        return Refuse("boolean", std::string("(") + (value ? "true" : "false") + ") is a boolean, not an integer");
    }
    bool number_integer(number_integer_t value) override { return Integer(value, std::to_string(value)); }
    bool number_unsigned(number_unsigned_t value) override {
        // Above the signed 64-bit range is above the 32-bit one too.
        const bool inRange = value <= static_cast<number_unsigned_t>(std::numeric_limits<int32_t>::max());
        return Integer(inRange ? static_cast<int64_t>(value) : std::numeric_limits<int64_t>::max(),
                       std::to_string(value));
    }
    bool number_float(number_float_t, const string_t& token) override {
        return Refuse("number", "(" + Prefix(token) + ") is not a whole number");
    }
    bool string(string_t& value) override {
        return Refuse("string", "(" + QuotedPrefix(value) + ") is a string, not an integer");
    }
    bool binary(binary_t&) override { return Refuse("binary value", "is a binary value, not an integer"); }
    bool start_object(std::size_t) override {
        if (_depth == 0) {
            _depth = 1;
            return true;
        }
        return Refuse("object", "is an object, not an integer");
    }
    bool key(string_t& key) override {
        _key = std::move(key);
        return true;
    }
    bool end_object() override {
        _depth = 0;
        return true;
    }
    bool start_array(std::size_t) override { return Refuse("array", "is an array, not an integer"); }
    bool end_array() override { return true; }
    bool parse_error(std::size_t byte, const std::string& lastToken, const Json::exception& e) override {
        // A number past the range of a double reads as an error of the text.
        constexpr int NumberOverflow = 406;
        if (e.id == NumberOverflow && _depth == 1) {
            problem = Where() + "(" + Prefix(lastToken) + ") is too large for a number";
        } else {
            problem = "is not valid JSON (" + LibraryMessage(e, lastToken) + ", byte " + std::to_string(byte) + ")";
        }
        return false;
    }

private:
    std::string Where() const { return "the value of " + QuotedPrefix(_key) + " "; }

    // `inside` tells what is wrong with a value of the top object.
    bool Refuse(const std::string& type, const std::string& inside) {
        problem = _depth == 0 ? "holds JSON of type " + type + ", not an object of key -> integer" : Where() + inside;
        return false;
    }

    bool Integer(int64_t value, const std::string& text) {
        if (_depth == 0) return Refuse("number", "");
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            problem = Where() + "(" + Prefix(text) + ") is outside the 32-bit integer range";
            return false;
        }
        _values[_key] = static_cast<int32_t>(value);
        return true;
    }

    std::map<std::string, int32_t>& _values;
    std::string _key;
    int _depth = 0;
};

}  // namespace

std::string ReadPreferenceDocument(std::string_view text, std::map<std::string, int32_t>& values) {
    std::map<std::string, int32_t> read;
    Reader reader(read);
    try {
        if (!Json::sax_parse(text, &reader) && reader.problem.empty()) reader.problem = "could not be read as JSON";
    } catch (const Json::exception& e) {
        reader.problem = "is not valid JSON (" + LibraryMessage(e, "") + ")";
    }
    if (reader.problem.empty()) values = std::move(read);
    return reader.problem;
}

}  // namespace engine
