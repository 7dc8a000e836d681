#pragma once
// What a command on the document did, for the window to turn into a message box and the
// command-line tool into text and an exit status.

#include <optional>
#include <string>
#include <vector>

#include "calc/error_kind.h"
#include "calc/input_warnings.h"
#include "calc/result_warnings.h"
#include "input/input_data.h"

namespace offdesign {

struct CommandOutcome {
    enum class Status {
        Done,     // the command did its work (perhaps with warnings)
        Refused,  // the document's state does not allow it: nothing was done
        Failed,   // the command ran and failed: a file error, a run that stopped
    };
    Status status = Status::Done;
    std::string message;  // Russian, whole; empty for a command done without a remark
    std::optional<ErrorKind> errorKind;         // of a failure
    std::vector<InputWarning> warnings;         // of the input
    std::vector<ResultWarning> resultWarnings;  // of the results of a run
    // Where the fault lies, when it can be told: the text that did not convert, and the stage
    // (1 = the first of the cylinder) and the pass a run stopped in.
    std::optional<TextPlace> place;
    std::optional<int> stage;
    std::optional<int> pass;

    bool done() const { return status == Status::Done; }

    static CommandOutcome refused(std::string message) {
        return {Status::Refused, std::move(message), {}, {}, {}, {}, {}, {}};
    }
    static CommandOutcome failed(std::string message,
                                 std::optional<ErrorKind> kind = ErrorKind::File) {
        return {Status::Failed, std::move(message), kind, {}, {}, {}, {}, {}};
    }
};

}  // namespace offdesign
