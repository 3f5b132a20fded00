// The effects dialog's procedures: the notifiers and the tracking procedure its controls call,
// and the steps they share.
#pragma once

#include "effects/effects_params.h"
#include "shell/api/dialog_suites.h"

// Every bound control except the view zoom and the presets popup, and "Shuffle": reads the
// controls back, switches the rows, lays the pages out for a new effect and previews.
void onControlChanged(ItemRef item, NotifierRef notifier);
// The five page buttons: shows the chosen page with the controls of the chosen effect.
void onPageButton(ItemRef item, NotifierRef notifier);
// OK: ends the dialog with 1 and keeps its place for the next opening.
void onOkButton(ItemRef item, NotifierRef notifier);
// The view zoom spin edit: zooms the first document view.
void onViewZoomChanged(ItemRef item, NotifierRef notifier);
// The eight pick buttons: a value from the pointer over the document. Answers 1.
int32_t onPickTrack(ItemRef item, TrackerRef tracker);
// The presets popup and "Tumble": many fields at once, then the page refresh.
void onPresetChosen(ItemRef item, NotifierRef notifier);
void onTumble(ItemRef item, NotifierRef notifier);

// The block of the dialog an item belongs to (the dialog's user data); null when the host
// answers no dialog or no block, and the notifier then leaves everything as it is.
EffectsParams* paramsOfItem(ItemRef item);

void readControlsIntoParams(DialogRef dialog, EffectsParams& params);
// Every bound control from its field, except the view zoom and the presets and effect popups.
void writeParamsToControls(DialogRef dialog, EffectsParams& params);
// Selects the effect popup's entry for `effect`.
void showEffectInPopup(DialogRef dialog, EffectsParams& params);
// Notifies the active page's first value control, as if the user had changed it: the controls
// are read back, the pages laid out if the effect changed, and the preview runs.
void refreshActivePage(DialogRef dialog, const EffectsParams& params);
