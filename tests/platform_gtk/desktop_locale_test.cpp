/*
 * Checks which locale UseDesktopLocale leaves in force for a given environment. The fixture hides
 * the machine's own settings, a test sets at most one variable at a time, calls the function and
 * reads the outcome back per category. Environment and locale belong to the whole process, so a
 * value left behind would reach later tests.
 */
#include "platform/gtk/desktop_locale.h"

#include <gtest/gtest.h>
#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

extern char** environ;

namespace {

// Empties the locale variables of the environment for one test and puts
// them and the C locale back afterwards.
class DesktopLocale : public testing::Test {
protected:
    void SetUp() override {
        // Names are gathered first and unset in a second pass, because unsetenv may shift the
        // array being walked.
        for (char** entry = environ; *entry != nullptr; ++entry) {
            const std::string line = *entry;
            const std::string name = line.substr(0, line.find('='));
            if (name == "LANG" || name == "LANGUAGE" || name.rfind("LC_", 0) == 0) {
                saved_.emplace_back(name, line.substr(name.size() + 1));
            }
        }
        for (const auto& [name, value] : saved_) unsetenv(name.c_str());
    }
    void TearDown() override {
        // Removes what a test set, so that a variable absent at the start is absent again after
        // the restore.
        for (const char* name : {"LANG", "LC_ALL", "LC_CTYPE"}) unsetenv(name);
        for (const auto& [name, value] : saved_) setenv(name.c_str(), value.c_str(), 1);
        std::setlocale(LC_ALL, "C");
    }

private:
    std::vector<std::pair<std::string, std::string>> saved_;
};

TEST_F(DesktopLocale, APlainCharacterTypeBecomesUtf8AndNothingElseChanges) {
    struct Case {
        const char* variable;  // nullptr: a bare environment
        const char* value;
    };
    for (const Case& c : {Case{nullptr, nullptr}, Case{"LANG", "C"}, Case{"LC_ALL", "POSIX"},
                          Case{"LANG", "xx_XX.UTF-8"}, Case{"LC_CTYPE", "C"}}) {
        SCOPED_TRACE(c.variable != nullptr ? std::string(c.variable) + "=" + c.value : "bare");
        if (c.variable != nullptr) setenv(c.variable, c.value, 1);
        // The previous round left C.UTF-8 behind, which would hide a call that did nothing.
        std::setlocale(LC_ALL, "C");
        platform::gtk::UseDesktopLocale();
        // A null locale makes setlocale a query that changes nothing.
        EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.UTF-8");
        EXPECT_STREQ(nl_langinfo(CODESET), "UTF-8");
        EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
        EXPECT_STREQ(std::setlocale(LC_MESSAGES, nullptr), "C");
        if (c.variable != nullptr) unsetenv(c.variable);
    }
}

TEST_F(DesktopLocale, TheEnvironmentsOwnLocaleIsTakenWhole) {
    // Spelled as the environment spells it, unlike the C.UTF-8 put in place
    // of a plain one.
    setenv("LANG", "C.utf8", 1);
    platform::gtk::UseDesktopLocale();
    EXPECT_STREQ(std::setlocale(LC_CTYPE, nullptr), "C.utf8");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C.utf8");
}

}  // namespace
