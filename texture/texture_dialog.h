// The texture filter's modal dialog (resource 16100, "QP27_Weftblend").
#pragma once

#include "shell/api/references.h"
#include "shell/api/result_codes.h"

inline constexpr const char* kTextureDialogName = "QP27_Weftblend";
inline constexpr int32_t kTextureDialogResource = 16100;

// Runs once when the dialog opens; the dialog's user data is the TextureParams block. 0 lets the
// dialog open.
NqlResult initTextureDialog(DialogRef dialog);
