// Switching the texture dialog's pages, and the refresh that every bulk change ends with.
#include "shell/dialog_controls.h"
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

void onPageButton(ItemRef item, NotifierRef) {
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    TextureParams& p = *block;

    // A result of 0 keeps the stored page, which is then shown again.
    if (const int32_t chosen = choosePage(dialog, item, kPages)) p.activePage = chosen;
    for (const PageRow& page : kPages) {
        showControls(dialog, pageGroup(page.page), page.page == p.activePage ? 1 : 0);
    }
    writeParamsToControls(dialog, p);
}

// The order matters: the first notification reads the controls into the block, then the page
// button writes the block back. New values must already be in the controls, or the read-back
// replaces them.
void refreshActivePage(DialogRef dialog, const TextureParams& params) {
    const PageRow& page = pageRow(params.activePage);
    notifyControl(dialog, page.firstControlId);
    notifyControl(dialog, page.buttonId);
}
