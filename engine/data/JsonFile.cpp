#include "engine/data/JsonFile.h"

#include <vector>

#include "engine/core/ShownText.h"
#include "engine/data/DecodeContext.h"
#include "engine/data/LoadError.h"
#include "engine/services/RegularFile.h"

namespace engine::data {

namespace {

struct TextPlace {
    size_t line = 1;
    size_t column = 0;
};

std::string Describe(const TextPlace& p) { return "line " + std::to_string(p.line) + ", column " + std::to_string(p.column); }

TextPlace PlaceOfByte(const std::string& text, size_t byte) {
    TextPlace p;
    for (size_t i = 0; i < byte && i < text.size(); ++i) {
        ++p.column;
        if (text[i] == '\n') {
            ++p.line;
            p.column = 0;
        }
    }
    return p;
}

// The first array or object that opens past `limit` levels.
TextPlace PlaceTooDeep(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false, escaped = false;
    size_t i = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) break;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return PlaceOfByte(text, i + 1);
}

std::string ReadBounded(const std::filesystem::path& file, const std::string& shown) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (error || !std::filesystem::exists(status)) throw LoadError(shown, "", "cannot open the file");
    if (!std::filesystem::is_regular_file(status))
        throw LoadError(shown, "", "not a regular file (a folder, pipe or device cannot be read as data)");
    // The reader the save uses: it checks the type again on the open file,
    // opened without blocking in case a pipe was swapped in, and bounds the read.
    FileContents read = ReadRegularFile(file, MaxDataFileBytes);
    switch (read.outcome) {
        case FileContents::Outcome::Read:
            return std::move(read.bytes);
        case FileContents::Outcome::TooLarge:
            throw LoadError(shown, "", "larger than the " + std::to_string(MaxDataFileBytes >> 20) +
                                           " MiB a data file may hold");
        case FileContents::Outcome::Missing:
            throw LoadError(shown, "", "cannot open the file");
        case FileContents::Outcome::Unreadable:
            break;
    }
    throw LoadError(shown, "", "cannot read the file (" + read.problem + ")");
}

// Builds the document from the parser's events, as the library's own
// builder does, but refuses nesting past MaxJsonDepth as it goes and knows
// the JSON pointer of every value (the library's parse callback would
// rescan each parent for every finished child, which is quadratic).
class DocumentBuilder {
public:
    DocumentBuilder(Json& root, const std::string& shown, const std::string& text)
        : _root(root), _shown(shown), _text(text) {}

    bool null() { return Put(nullptr); }
    bool boolean(bool value) { return Put(value); }
    bool number_integer(Json::number_integer_t value) { return Put(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return Put(value); }
    bool number_float(Json::number_float_t value, const Json::string_t&) { return Put(value); }
    bool string(Json::string_t& value) { return Put(std::move(value)); }
    bool binary(Json::binary_t& value) { return Put(Json::binary(std::move(value))); }

    bool start_object(size_t) { return Open(Json::object()); }
    bool start_array(size_t) { return Open(Json::array()); }
    bool end_object() { return Close(); }
    bool end_array() { return Close(); }

    bool key(Json::string_t& key) {
        Level& level = _open.back();
        level.key = key;
        _element = &(*level.value)[key];
        return true;
    }

    template <class Exception>
    bool parse_error(size_t position, const std::string& token, const Exception& e) {
        // 406: a number too large for a double.
        if (e.id == 406)
            throw LoadError(_shown, Pointer(), "expected a number a double can hold, found " + ShownText(token) + " at " +
                                                   Describe(PlaceOfByte(_text, position)));
        // The library's message quotes the whole offending token.
        std::string message = e.what();
        if (token.size() > ShownTextBytes) {
            const size_t at = message.find(token);
            if (at != std::string::npos) message.replace(at, token.size(), ShownText(token));
        }
        throw LoadError(_shown, "", "not valid JSON: " + message);
    }

private:
    struct Level {
        Json* value;
        std::string key;  // the member being read, in an object
    };

    template <class V>
    Json* Insert(V&& value) {
        if (_open.empty()) {
            _root = Json(std::forward<V>(value));
            return &_root;
        }
        Json& parent = *_open.back().value;
        if (parent.is_array()) {
            parent.push_back(Json(std::forward<V>(value)));
            return &parent.back();
        }
        *_element = Json(std::forward<V>(value));
        return _element;
    }

    template <class V>
    bool Put(V&& value) {
        Insert(std::forward<V>(value));
        return true;
    }

    bool Open(Json&& container) {
        if (_open.size() >= static_cast<size_t>(MaxJsonDepth))
            throw LoadError(_shown, "", "arrays and objects nested deeper than " + std::to_string(MaxJsonDepth) +
                                            " levels at " + Describe(PlaceTooDeep(_text, MaxJsonDepth)));
        _open.push_back({Insert(std::move(container)), {}});
        return true;
    }

    bool Close() {
        _open.pop_back();
        return true;
    }

    // Where the value being read goes.
    std::string Pointer() const {
        std::string pointer;
        for (size_t i = 0; i < _open.size(); ++i) {
            const Json& v = *_open[i].value;
            if (v.is_object()) {
                pointer = JoinPath(pointer, _open[i].key);
            } else {
                // An open child is the last item; the value being read comes next.
                const bool innermost = i + 1 == _open.size();
                pointer = JoinPath(pointer, innermost ? v.size() : v.size() - 1);
            }
        }
        return pointer;
    }

    Json& _root;
    const std::string& _shown;
    const std::string& _text;
    std::vector<Level> _open;
    Json* _element = nullptr;
};

}  // namespace

Json ReadJsonFile(const std::filesystem::path& file, const std::string& shownName) {
    const std::string content = ReadBounded(file, shownName);
    Json root;
    DocumentBuilder builder(root, shownName, content);
    if (!Json::sax_parse(content, &builder)) throw LoadError(shownName, "", "not valid JSON");
    return root;
}

}  // namespace engine::data
