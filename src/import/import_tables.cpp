/*
 * Holds the import's tables and scenario buffers, finds members and records in them by name, and
 * resets them all. Both searches run in index order, so the first of several equal names wins.
 */
#include <cstring>

#include "import/import_statics.h"
#include "platform/start_values.h"
#include "scenario_import.h"

ImportBlock g_importBlocks[kImportBlockCount];
ImportRecord g_importRecords[kImportRecordCapacity];
std::int32_t g_importRecordCount = 0;

char g_scenarioPath[kScenarioPathSize];
char g_scenarioTitle[kScenarioPathSize];
char g_scenarioText[kScenarioTextLimit + 1];

namespace {
platform::StartValues s_importAtStart{g_importRecordCount};
}  // namespace

// A miss leaves both outputs untouched, so callers preset them, as AddItem does with -1 to
// recognise an unknown name.
void FindImportEntry(const char* name, std::int32_t* block, std::int32_t* member) {
    if (name == nullptr) return;
    for (std::int32_t b = 0; b < kImportBlockCount; ++b) {
        const ImportBlock& entry = g_importBlocks[b];
        for (std::int32_t m = 0; m < entry.memberCount && m < kImportMemberCapacity; ++m) {
            if (std::strcmp(entry.members[m].name, name) == 0) {
                if (block != nullptr) *block = b;
                if (member != nullptr) *member = m;
                return;
            }
        }
    }
}

std::int32_t FindImportRecord(const char* name) {
    const std::int32_t count = g_importRecordCount < kImportRecordCapacity ? g_importRecordCount : kImportRecordCapacity;
    for (std::int32_t i = 0; i < count; ++i) {
        // The length bound keeps the comparison inside the name field even if it holds no NUL.
        if (name != nullptr && std::strncmp(g_importRecords[i].name, name, kImportRecordNameSize) == 0) return i;
    }
    // A miss gives the count, not -1, so the result must be checked against the count and the
    // capacity before it is used as an index, as AddMember does.
    return g_importRecordCount;
}

void ResetImportStatics() {
    std::memset(g_importBlocks, 0, sizeof g_importBlocks);
    std::memset(g_importRecords, 0, sizeof g_importRecords);
    // The record count goes back through its saved start value; the zeroed arrays start as zeros
    // anyway.
    s_importAtStart.Restore();
    std::memset(g_scenarioPath, 0, sizeof g_scenarioPath);
    std::memset(g_scenarioTitle, 0, sizeof g_scenarioTitle);
    std::memset(g_scenarioText, 0, sizeof g_scenarioText);
}
