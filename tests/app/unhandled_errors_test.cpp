#include "app/unhandled_errors.h"

#include <gtest/gtest.h>

#include <new>
#include <stdexcept>

namespace {

void (*volatile g_throwing)() = [] { throw std::runtime_error("thrown out of a callback"); };

// A call from a frame that lets nothing through, as a C library's is.
void CallLettingNothingThrough() noexcept { g_throwing(); }

TEST(UnhandledErrorsTest, TheLineNamesTheError) {
    EXPECT_EQ(DescribeUnhandledError(std::make_exception_ptr(std::bad_alloc())),
              "quorvane: not enough memory; the program ends");
    EXPECT_EQ(DescribeUnhandledError(std::make_exception_ptr(std::runtime_error("the bus went away"))),
              "quorvane: unexpected error (the bus went away); the program ends");
    EXPECT_EQ(DescribeUnhandledError(std::make_exception_ptr(42)), "quorvane: unexpected error; the program ends");
}

// Whether the error reaches the entry point or is thrown where nothing can
// catch it, the program ends with its one line and exit code 1.
TEST(UnhandledErrorsDeathTest, TheProgramEndsWithTheLineAndAFailure) {
    EXPECT_EXIT(EndOnUnhandledError(std::make_exception_ptr(std::bad_alloc())), testing::ExitedWithCode(1),
                "^quorvane: not enough memory; the program ends\n$");
    EXPECT_EXIT(
        {
            EndUnhandledErrorsWithTheirLine();
            CallLettingNothingThrough();
        },
        testing::ExitedWithCode(1), "^quorvane: unexpected error \\(thrown out of a callback\\); the program ends\n$");
}

}  // namespace
