// Pages, the dialog's place and the view zoom, as both filters' dialogs use them.
#include "shell/dialog_controls.h"
#include "shell/suites.h"

void showControls(DialogRef dialog, std::span<const int32_t> ids, int32_t shown) {
    for (int32_t id : ids) sItem->show(sDialog->getItem(dialog, id), shown);
}

// Works in two passes: the first sets the captions back to the plain font, the second emphasises
// the match. An item that is no page button thus leaves no caption emphasised, and the 0 returned
// must not be used as a page number in the tables.
int32_t choosePage(DialogRef dialog, ItemRef button, std::span<const PageRow> pages) {
    for (const PageRow& page : pages) {
        sItem->setFont(sDialog->getItem(dialog, page.captionId), kDefaultFont);
    }
    int32_t chosen = 0;
    for (const PageRow& page : pages) {
        if (sDialog->getItem(dialog, page.buttonId) == button) {
            chosen = page.page;
            sItem->setFont(sDialog->getItem(dialog, page.captionId), kEmphasisedFont);
        }
    }
    return chosen;
}

void notifyControl(DialogRef dialog, int32_t id) {
    sItem->sendNotify(sDialog->getItem(dialog, id), kUserChangedNotifier);
}

void restoreDialogPlace(DialogRef dialog, const DialogPlace& place, void* block) {
    // Without a saved place the four edges mean nothing, so the dialog stays where the host put
    // it.
    if (place.saved(block) == 0) return;
    const DialogRect saved = {place.left(block), place.top(block), place.right(block),
                              place.bottom(block)};
    sDialog->setBoundsRect(dialog, &saved);
}

void keepDialogPlace(DialogRef dialog, const DialogPlace& place, void* block) {
    DialogRect bounds{};
    // The bounds are fetched into a local first, so a failure leaves the edges and the saved flag
    // as they were.
    if (sDialog->getBoundsRect(dialog, &bounds) != kNoError) return;
    place.left(block) = bounds.left;
    place.top(block) = bounds.top;
    place.right(block) = bounds.right;
    place.bottom(block) = bounds.bottom;
    place.saved(block) = 1;
}

void zoomFirstView(float percent) {
    ViewRef view{0};
    if (sDocumentView->getNthView(0, &view) == kNoError) {
        // The view takes a factor, not a percentage: 150 becomes 1.5.
        sDocumentView->setViewZoom(view, percent * 0.01f);
    }
}
