/*
 * Rethrows a stored exception to learn its type, writes one line about it to stderr and ends the
 * process, whether a catch block or std::terminate led here.
 */
#include "app/unhandled_errors.h"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace {
constexpr const char* kProgram = "quorvane";
}  // namespace

std::string DescribeUnhandledError(const std::exception_ptr& error) {
    const std::string program = kProgram;
    try {
        // A null pointer, as when std::terminate runs with no exception, skips the rethrow and
        // gets the general line at the end.
        if (error) std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        return program + ": not enough memory; the program ends";
    } catch (const std::exception& e) {
        return program + ": unexpected error (" + e.what() + "); the program ends";
    } catch (...) {
    }
    return program + ": unexpected error; the program ends";
}

void EndOnUnhandledError(const std::exception_ptr& error) noexcept {
    try {
        std::fprintf(stderr, "%s\n", DescribeUnhandledError(error).c_str());
    } catch (...) {
        // Not even the line could be made: the short form, which needs nothing.
        std::fputs("quorvane: unexpected error; the program ends\n", stderr);
    }
    // Flushed by hand because _Exit need not flush open streams.
    std::fflush(stderr);
    std::_Exit(EXIT_FAILURE);
}

void EndUnhandledErrorsWithTheirLine() {
    std::set_terminate([] { EndOnUnhandledError(std::current_exception()); });
}
