// Laying out the effects dialog's pages: the page chosen, and on pages 1 and 4 the controls of
// the chosen effect; and the refresh that every bulk change ends with.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/suites.h"

namespace {

void showAll(DialogRef dialog, std::span<const int32_t> ids, int32_t shown) {
    for (int32_t id : ids) sItem->show(sDialog->getItem(dialog, id), shown);
}

}  // namespace

void onPageButton(ItemRef item, NotifierRef) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams& p = paramsOfItem(item);

    for (const PageRow& page : kPages) {
        sItem->setFont(sDialog->getItem(dialog, page.captionId), kDefaultFont);
    }
    for (const PageRow& page : kPages) {
        if (sDialog->getItem(dialog, page.buttonId) == item) {
            p.activePage = page.page;
            sItem->setFont(sDialog->getItem(dialog, page.captionId), kEmphasisedFont);
        }
    }

    for (const EffectGroup& group : kEffectGroups) showAll(dialog, group.ids, 0);
    for (const PageRow& page : kPages) {
        showAll(dialog, pageControls(page.page), page.page == p.activePage ? 1 : 0);
    }

    const EntryRef chosen =
        sList->getSelectedEntry(sItem->getList(sDialog->getItem(dialog, kEffectPopupId)));
    if (chosen.id != 0) p.effect = sEntry->getId(chosen);
    for (const EffectGroup& group : kEffectGroups) {
        if (group.effect == p.effect)
            showAll(dialog, group.ids, group.page == p.activePage ? 1 : 0);
    }

    writeParamsToControls(dialog, p);
    p.shownEffect = p.effect;
}

void refreshActivePage(DialogRef dialog, const EffectsParams& params) {
    const ItemRef first = sDialog->getItem(dialog, pageRow(params.activePage).firstControlId);
    sItem->sendNotify(first, kUserChangedNotifier);
}
