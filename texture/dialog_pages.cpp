// Switching the texture dialog's pages, and the refresh that every bulk change ends with.
#include "shell/suites.h"
#include "texture/dialog_procs.h"
#include "texture/dialog_tables.h"

void onPageButton(ItemRef item, NotifierRef) {
    const DialogRef dialog = sItem->getDialog(item);
    TextureParams& p = paramsOfItem(item);

    for (const PageRow& page : kPages) {
        sItem->setFont(sDialog->getItem(dialog, page.captionId), kDefaultFont);
    }
    for (const PageRow& page : kPages) {
        if (sDialog->getItem(dialog, page.buttonId) == item) {
            p.activePage = page.page;
            sItem->setFont(sDialog->getItem(dialog, page.captionId), kEmphasisedFont);
        }
    }
    for (const PageRow& page : kPages) {
        const int32_t shown = page.page == p.activePage ? 1 : 0;
        for (int32_t id : pageGroup(page.page)) sItem->show(sDialog->getItem(dialog, id), shown);
    }
    writeParamsToControls(dialog, p);
}

void refreshActivePage(DialogRef dialog, const TextureParams& params) {
    const PageRow& page = pageRow(params.activePage);
    sItem->sendNotify(sDialog->getItem(dialog, page.firstControlId), kUserChangedNotifier);
    sItem->sendNotify(sDialog->getItem(dialog, page.buttonId), kUserChangedNotifier);
}
