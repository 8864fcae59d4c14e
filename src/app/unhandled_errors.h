// The program's last word on an error that nothing else handled: one line on
// the error output naming it, then the end of the process with exit code 1.
#pragma once

#include <exception>
#include <string>

// The line said for the error: a failed allocation as a lack of memory,
// another exception by its own text.
std::string DescribeUnhandledError(const std::exception_ptr& error);

// Says the line and ends the process at once (what was left half done is not
// torn down).
[[noreturn]] void EndOnUnhandledError(const std::exception_ptr& error) noexcept;

// Lets std::terminate end the program the same way: an exception thrown where
// nothing can catch it (out of a desktop library's callback, say) ends it
// with its line and exit code 1 instead of an abort.
void EndUnhandledErrorsWithTheirLine();
