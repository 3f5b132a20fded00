// The texture dialog's procedures: the notifiers and the tracking procedure its controls call,
// and the steps they share.
#pragma once

#include "shell/api/dialog_suites.h"
#include "texture/texture_params.h"

// Every bound control and "Shuffle": reads the controls back and rebuilds the preview.
void onControlChanged(ItemRef item, NotifierRef notifier);
// The six page buttons: shows the chosen page.
void onPageButton(ItemRef item, NotifierRef notifier);
// The view zoom spin edit: zooms the first document view.
void onViewZoomChanged(ItemRef item, NotifierRef notifier);
// OK: ends the dialog with 1 and keeps its place.
void onOkButton(ItemRef item, NotifierRef notifier);
// The fourteen pick buttons: a value from the pointer over the document. Answers 1.
int32_t onPickTrack(ItemRef item, TrackerRef tracker);
// The presets popup, "Tumble" and "Tweak": many fields at once, then the page refresh.
void onPresetChosen(ItemRef item, NotifierRef notifier);
void onTumble(ItemRef item, NotifierRef notifier);
void onTweak(ItemRef item, NotifierRef notifier);

// The block of the dialog an item belongs to (the dialog's user data); null when the host
// answers no dialog or no block, and the notifier then leaves everything as it is.
TextureParams* paramsOfItem(ItemRef item);

void readControlsIntoParams(DialogRef dialog, TextureParams& params);
void writeParamsToControls(DialogRef dialog, TextureParams& params);
// Notifies the active page's first control (read back, preview) and then its button (show the
// page, write the block back), both before it returns.
void refreshActivePage(DialogRef dialog, const TextureParams& params);
