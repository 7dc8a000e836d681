#pragma once
// The kind of a command's failure, stable for scripts: what the command-line tool prints as
// "error_kind" beside the Russian message.

namespace offdesign {

enum class ErrorKind {
    NotANumber,        // a text where a decimal number belongs
    NotAnInteger,      // a text where a whole number belongs (the stage count)
    TooManyStages,     // a stage count beyond what the sheets hold
    NoStages,          // a stage count below 1: nothing to calculate
    InvalidOperation,  // the arithmetic: a root or logarithm of a negative number, an arc sine
                       // out of range, a steam state outside the properties' range, 0/0
    DivisionByZero,    // the arithmetic: a divisor of zero, the logarithm of zero
    Overflow,          // the arithmetic: a result beyond the largest number
    NotConverged,      // an iteration reached its bound
    File,              // a file that cannot be read or written
    Measurements,      // measurements that cannot answer the question asked of them (too few,
                       // a state they do not define)
    Cancelled,         // the user stopped the work
};

// "not_a_number", "not_an_integer", "too_many_stages", "no_stages", "invalid_operation",
// "division_by_zero", "overflow", "not_converged", "file", "measurements", "cancelled".
const char* errorKindName(ErrorKind kind);

}  // namespace offdesign
