/*
 * Checks that ChooseRenderingThreads sets LP_NUM_THREADS to 0 when it is unset and keeps a count
 * that is already there; the fixture saves the surrounding value before each test and puts it back
 * afterwards.
 */
#include "platform/gl/rendering_threads.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Restores the variable as the test process had it.
class RenderingThreadsTest : public testing::Test {
protected:
    void SetUp() override {
        // A variable set to an empty string still fills saved_, so TearDown restores it as empty
        // instead of removing it.
        if (const char* value = std::getenv("LP_NUM_THREADS")) saved_ = value;
    }
    void TearDown() override {
        if (saved_) {
            setenv("LP_NUM_THREADS", saved_->c_str(), 1);
        } else {
            unsetenv("LP_NUM_THREADS");
        }
    }
    std::optional<std::string> saved_;
};

TEST_F(RenderingThreadsTest, DrawsOnTheCallingThreadUnlessTheUserChoseACount) {
    unsetenv("LP_NUM_THREADS");
    platform::gl::ChooseRenderingThreads();
    ASSERT_NE(std::getenv("LP_NUM_THREADS"), nullptr);
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "0");

    setenv("LP_NUM_THREADS", "4", 1);
    platform::gl::ChooseRenderingThreads();
    EXPECT_STREQ(std::getenv("LP_NUM_THREADS"), "4");
}

}  // namespace
