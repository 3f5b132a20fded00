#include "texture/texture_dialog.h"

// The dialog's controls come with the dialog itself; until then it opens as its empty frame and
// the flow around it (snapshot, OK keeps, anything else takes back) already holds.
NqlResult initTextureDialog(DialogRef) {
    return kNoError;
}
