#pragma once
// A streaming XML reader (expat) for the parts of a .xlsx file: the handler sees elements by
// their local names (whatever prefix the writer bound the namespace to) and their texts, while
// the part is still unpacking, so that a part of any length costs only what the handler keeps.
// A document type declaration is refused (no entity of any kind is expanded), and so is nesting
// deeper than a spreadsheet's parts ever go. Internal to the xlsx library.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace offdesign::xlsx {

// An element's attributes, looked up by local name.
class XmlAttributes {
  public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    std::optional<std::string_view> get(std::string_view localName) const;

  private:
    const char** pairs_;
};

class XmlHandler {
  public:
    virtual ~XmlHandler() = default;
    virtual void start(std::string_view name, const XmlAttributes& attributes) = 0;
    virtual void end(std::string_view name) = 0;
    virtual void text(std::string_view text) = 0;
    // Set by the handler to stop reading: its own failure, or "done" with `failure` empty.
    bool stopped = false;
    std::optional<std::string> failure;
};

class XmlReader {
  public:
    explicit XmlReader(XmlHandler& handler);
    ~XmlReader();
    XmlReader(const XmlReader&) = delete;
    XmlReader& operator=(const XmlReader&) = delete;

    // Reads the next chunk; false once reading has stopped: the handler stopped it, or the XML
    // is malformed (error() then says so).
    bool feed(std::string_view chunk);
    // After the last chunk: false when the document is not complete.
    bool finish();
    // The Russian reason reading failed: "XML повреждён (строка 3, знак 17)", or the reader's
    // refusal (a document type, too deep a nesting). Not the handler's own failure.
    const std::optional<std::string>& error() const { return error_; }

    struct State;

  private:
    bool parse(std::string_view chunk, bool last);
    std::unique_ptr<State> state_;
    std::optional<std::string> error_;
};

}  // namespace offdesign::xlsx
