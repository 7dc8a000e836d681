// The front ends' interface (api/session_api.h) for JavaScript: the page's worker makes one
// Session and calls it. Texts cross as JavaScript strings (UTF-8 here), a file's bytes as a
// Uint8Array, a file for the user as {outcome, name, bytes}.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <string>

#include "api/session_api.h"

namespace offdesign {
namespace {

using emscripten::val;

// The typed view only points into the module's memory and goes stale when the string is freed or
// the memory grows. Constructing a Uint8Array from it copies the bytes into an array that
// JavaScript owns, so the result may outlive the string.
val bytesOf(const std::string& bytes) {
    return val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(bytes.size(),
                                            reinterpret_cast<const unsigned char*>(bytes.data())));
}

// Makes a plain JavaScript object. The bytes are copied out before it returns, so the callers
// below may pass a temporary.
val fileOf(const FileForUser& file) {
    val out = val::object();
    out.set("outcome", file.outcome);
    out.set("name", file.name);
    out.set("bytes", bytesOf(file.bytes));
    return out;
}

std::unique_ptr<SessionApi> makeSession(const std::string& decimalSeparator) {
    // Only "." selects the point; any other text, an empty one included, gives the comma.
    return std::make_unique<SessionApi>(decimalSeparator == "." ? '.' : ',');
}

}  // namespace

// Registers the names that JavaScript sees; they are strings here, so renaming a C++ member does
// not rename them, and changing one breaks the page's calls. Methods whose types embind can
// convert are bound directly. The others go through small lambdas that take std::string or turn a
// file into a JavaScript object.
EMSCRIPTEN_BINDINGS(offdesign) {
    using emscripten::optional_override;
    // A value_object crosses by copy as a plain object. JavaScript has to supply each field
    // listed, since embind throws on a missing one; a new member of the struct needs its line here
    // too.
    emscripten::value_object<ModeRange>("ModeRange")
        .field("from", &ModeRange::from)
        .field("to", &ModeRange::to)
        .field("step", &ModeRange::step);
    emscripten::value_object<SweepRequest>("SweepRequest")
        .field("flow", &SweepRequest::flow)
        .field("speedVaries", &SweepRequest::speedVaries)
        .field("speed", &SweepRequest::speed)
        .field("exitPressureVaries", &SweepRequest::exitPressureVaries)
        .field("exitPressure", &SweepRequest::exitPressure)
        .field("holdExit", &SweepRequest::holdExit)
        .field("exact", &SweepRequest::exact);

    // Unlike the value objects, a Session crosses as a handle to a C++ object. JavaScript's
    // garbage collector does not reliably free it, so its owner has to call delete() on it.
    emscripten::class_<SessionApi>("Session")
        .constructor(&makeSession)
        .function("view", &SessionApi::view)
        .function("setField",
                  optional_override([](SessionApi& s, const std::string& key,
                                       const std::string& text) { return s.setField(key, text); }))
        .function("setStageCell", &SessionApi::setStageCell)
        .function("pasteStageBlock", optional_override([](SessionApi& s, int stage, int row,
                                                          const std::string& block) {
                      return s.pasteStageBlock(stage, row, block);
                  }))
        .function("loadExample", &SessionApi::loadExample)
        .function("openInputFile", optional_override([](SessionApi& s, const std::string& bytes,
                                                        const std::string& name) {
                      // embind fills a std::string from a Uint8Array byte for byte, but encodes a
                      // JavaScript string as UTF-8. The file's bytes must therefore come as an
                      // array, or those above 127 would change; the name comes as an ordinary
                      // string.
                      return s.openInputFile(bytes, name);
                  }))
        .function(
            "importDetailedFile",
            optional_override([](SessionApi& s, const std::string& bytes, const std::string& name) {
                // The bytes arrive as in openInputFile, from a Uint8Array.
                return s.importDetailedFile(bytes, name);
            }))
        .function("clearStageCells", &SessionApi::clearStageCells)
        .function("undo", &SessionApi::undo)
        .function("redo", &SessionApi::redo)
        .function("saveInputFile",
                  optional_override([](SessionApi& s) { return fileOf(s.saveInputFile()); }))
        .function("calculate", &SessionApi::calculate)
        .function("calculationJson", &SessionApi::calculationJson)
        .function("resultsFile",
                  optional_override([](SessionApi& s) { return fileOf(s.resultsFile()); }))
        .function("sheetCsv", optional_override([](SessionApi& s, const std::string& sheet) {
                      // The sheet is chosen by its text key, and the file goes back through fileOf
                      // like the other files for the user.
                      return fileOf(s.sheetCsv(sheet));
                  }))
        .function("copyBlock", optional_override([](const SessionApi& s, const std::string& sheet,
                                                    int c0, int c1, int r0, int r1) {
                      return s.copyBlock(sheet, c0, c1, r0, r1);
                  }))
        .function("diagrams", &SessionApi::diagrams)
        .function("startSweep", &SessionApi::startSweep)
        .function("stepSweep", &SessionApi::stepSweep)
        .function("finishSweep", &SessionApi::finishSweep)
        .function("characteristics", &SessionApi::characteristics)
        .function("sweepCsv", optional_override([](SessionApi& s) { return fileOf(s.sweepCsv()); }))
        .function("measurements", &SessionApi::measurements)
        .function("setMeasurementCell",
                  optional_override(
                      [](SessionApi& s, const std::string& heading, int load,
                         const std::string& text) { s.setMeasurementCell(heading, load, text); }))
        .function(
            "pasteMeasurementBlock",
            optional_override([](SessionApi& s, int heading, int load, const std::string& block) {
                return s.pasteMeasurementBlock(heading, load, block);
            }))
        .function(
            "openMeasurementFile",
            optional_override([](SessionApi& s, const std::string& bytes, const std::string& name) {
                // Bytes first and name second, as in the other two calls that open a file; both
                // are strings in C++, so swapping them would compile.
                return s.openMeasurementFile(bytes, name);
            }))
        .function("saveMeasurementFile",
                  optional_override([](SessionApi& s) { return fileOf(s.saveMeasurementFile()); }))
        .function("diagnose", optional_override([](SessionApi& s, double pressureSigma,
                                                   double enthalpySigma, bool exact, val progress) {
                      // The callback holds progress by reference, which is valid only until this
                      // lambda returns, so it must not be kept for later. It calls into JavaScript
                      // directly, in the middle of the calculation.
                      return s.diagnose(pressureSigma, enthalpySigma, exact,
                                        [&progress](int step, int runs) {
                                            // undefined means that nobody listens; any other value
                                            // is called as a function.
                                            if (!progress.isUndefined()) progress(step, runs);
                                        });
                  }))
        .function("diagnosis", &SessionApi::diagnosis)
        .function("diagnosisCsv",
                  optional_override([](SessionApi& s) { return fileOf(s.diagnosisCsv()); }));
}

}  // namespace offdesign
