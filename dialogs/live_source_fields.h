// The fields of a live data source that the reverse-engineering, deploy and compare dialogs share:
// a drop-down of the data sources unixODBC knows (editable for a connection string), the user,
// the password and, where the dialog has one, the schema. Texts are UTF-8 in the source and the
// model's code page in the dialog.
#pragma once

#include "live/live.h"
#include "platform/platform.h"

// Offers the known data sources in the drop-down `sourceId`, with none chosen.
void FillDataSources(HWND dialog, int sourceId);
// The source the fields hold; `schemaId` 0 for a dialog without a schema field.
cLiveSource LiveSourceOfFields(HWND dialog, int sourceId, int userId, int passwordId,
                               int schemaId = 0);
