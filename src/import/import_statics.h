// Brings every static of the import (its tables, the scenario's path, title
// and text) back to its start-up value, for tests.
#pragma once

void ResetImportStatics();
