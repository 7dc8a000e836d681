/*
 * Maps each failure kind to a fixed text identifier through a single stateless switch.
 */
#include "calc/error_kind.h"

namespace offdesign {

// The result points to a string literal, so it stays valid for the whole run and the caller must
// not free it.
const char* errorKindName(ErrorKind kind) {
    switch (kind) {
        case ErrorKind::NotANumber:
            return "not_a_number";
        case ErrorKind::NotAnInteger:
            return "not_an_integer";
        case ErrorKind::TooManyStages:
            return "too_many_stages";
        case ErrorKind::NoStages:
            return "no_stages";
        case ErrorKind::InvalidOperation:
            return "invalid_operation";
        case ErrorKind::DivisionByZero:
            return "division_by_zero";
        case ErrorKind::Overflow:
            return "overflow";
        case ErrorKind::NotConverged:
            return "not_converged";
        case ErrorKind::File:
            return "file";
        case ErrorKind::Measurements:
            return "measurements";
        case ErrorKind::Cancelled:
            return "cancelled";
    }
    // Reached only by a value that matches no enumerator, such as one cast from an integer; each
    // named kind returns inside the switch.
    return "invalid_operation";
}

}  // namespace offdesign
