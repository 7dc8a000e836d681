/*
 * Pushes chunks of XML through expat and forwards elements and texts to an XmlHandler. parse calls
 * XML_Parse, expat calls the static-style callbacks with the State as user data, and these call
 * the handler. Either side can end the run: the reader with a refusal, the handler with its
 * stopped flag, which is tested after each call to it. Stopping makes XML_Parse return an error,
 * and parse then works out which of the causes it was.
 */
#include "xlsx/xml_reader.h"

#include <expat.h>

#include <climits>

namespace offdesign::xlsx {
namespace {

constexpr char kNamespaceSeparator = '\x01';
// Worksheets nest six deep (worksheet, sheetData, row, c, is, r, t): far more is an attack on
// the reader's stack, not a spreadsheet.
constexpr int kMaxDepth = 64;

// expat puts the separator between the namespace URI and the local name; a name without a
// namespace has none and is returned whole. XML 1.0 forbids this character in a document, so the
// split is unambiguous.
std::string_view localName(const char* name) {
    const std::string_view full(name);
    const std::size_t separator = full.rfind(kNamespaceSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

}  // namespace

// Walks expat's array of alternating names and values up to its null end. When two namespaces give
// the same local name, the first attribute wins. The view points into expat's memory and is good
// only during the start callback.
std::optional<std::string_view> XmlAttributes::get(std::string_view name) const {
    for (const char** pair = pairs_; pair != nullptr && pair[0] != nullptr; pair += 2) {
        if (localName(pair[0]) == name) return std::string_view(pair[1]);
    }
    return std::nullopt;
}

struct XmlReader::State {
    XML_Parser parser = nullptr;
    XmlHandler* handler = nullptr;
    int depth = 0;
    std::optional<std::string> refusal;  // the reader's own reason to stop

    void stop(std::string reason) {
        // expat may still make a callback after a stop, such as the end of an empty element, so
        // the first reason is the one kept.
        if (!refusal) refusal = std::move(reason);
        XML_StopParser(parser, XML_FALSE);
    }
    void stopIfHandlerDid() {
        if (handler->stopped) XML_StopParser(parser, XML_FALSE);
    }
};

namespace {

void XMLCALL onStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    auto* state = static_cast<XmlReader::State*>(data);
    if (++state->depth > kMaxDepth) {
        state->stop("элементы XML вложены глубже " + std::to_string(kMaxDepth) + " уровней");
        return;
    }
    state->handler->start(localName(name), XmlAttributes(attributes));
    state->stopIfHandlerDid();
}

void XMLCALL onEnd(void* data, const XML_Char* name) {
    auto* state = static_cast<XmlReader::State*>(data);
    --state->depth;
    state->handler->end(localName(name));
    state->stopIfHandlerDid();
}

// expat may split one run of text over several calls, so a handler has to join the pieces.
void XMLCALL onText(void* data, const XML_Char* text, int length) {
    auto* state = static_cast<XmlReader::State*>(data);
    state->handler->text(std::string_view(text, static_cast<std::size_t>(length)));
    state->stopIfHandlerDid();
}

void XMLCALL onDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int) {
    static_cast<XmlReader::State*>(data)->stop(
        "в XML есть объявление типа документа, которого в файлах xlsx не бывает");
}

}  // namespace

XmlReader::XmlReader(XmlHandler& handler) : state_(std::make_unique<State>()) {
    state_->handler = &handler;
    state_->parser = XML_ParserCreateNS(nullptr, kNamespaceSeparator);
    if (state_->parser == nullptr) {
        error_ = "недостаточно памяти";
        return;
    }
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, onStart, onEnd);
    XML_SetCharacterDataHandler(state_->parser, onText);
    XML_SetStartDoctypeDeclHandler(state_->parser, onDoctype);
}

XmlReader::~XmlReader() {
    if (state_->parser != nullptr) XML_ParserFree(state_->parser);
}

bool XmlReader::parse(std::string_view chunk, bool last) {
    // error_ is also set when the constructor got no parser, so this keeps a null one from
    // reaching XML_Parse.
    if (error_ || state_->handler->stopped) return false;
    // A chunk is at most the zip reader's 64 KiB; the loop only guards the int of expat's call.
    while (!chunk.empty() || last) {
        // Only the piece that uses up the chunk is marked final. finish passes an empty chunk: one
        // call of size 0, then the break below, without which last would keep the loop running.
        const std::size_t size = std::min<std::size_t>(chunk.size(), INT_MAX / 2);
        const XML_Status status = XML_Parse(state_->parser, chunk.data(), static_cast<int>(size),
                                            last && size == chunk.size() ? XML_TRUE : XML_FALSE);
        chunk.remove_prefix(size);
        if (status == XML_STATUS_ERROR) {
            // A handler that stopped because it was done matches no branch and leaves error_
            // empty, so false without an error() is an intended end.
            if (state_->refusal) {
                error_ = state_->refusal;
            } else if (state_->handler->failure) {
                error_ = state_->handler->failure;
            } else if (!state_->handler->stopped) {
                // expat counts columns from 0, hence the 1 added: column 16 is shown as 17.
                error_ = "XML повреждён (строка " +
                         std::to_string(XML_GetCurrentLineNumber(state_->parser)) + ", знак " +
                         std::to_string(XML_GetCurrentColumnNumber(state_->parser) + 1) + ")";
            }
            return false;
        }
        if (last && chunk.empty()) break;
    }
    return !state_->handler->stopped;
}

bool XmlReader::feed(std::string_view chunk) { return parse(chunk, false); }

bool XmlReader::finish() { return parse({}, true); }

}  // namespace offdesign::xlsx
