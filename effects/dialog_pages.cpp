// Laying out the effects dialog's pages: the page chosen, and on pages 1 and 4 the controls of
// the chosen effect; and the refresh that every bulk change ends with.
#include "effects/dialog_procs.h"
#include "effects/dialog_tables.h"
#include "shell/dialog_controls.h"
#include "shell/suites.h"

void onPageButton(ItemRef item, NotifierRef) {
    const DialogRef dialog = sItem->getDialog(item);
    EffectsParams* block = paramsOfItem(item);
    if (block == nullptr) return;
    EffectsParams& p = *block;

    if (const int32_t chosen = choosePage(dialog, item, kPages)) p.activePage = chosen;

    for (const EffectGroup& group : kEffectGroups) showControls(dialog, group.ids, 0);
    for (const PageRow& page : kPages) {
        showControls(dialog, pageControls(page.page), page.page == p.activePage ? 1 : 0);
    }

    const EntryRef chosen =
        sList->getSelectedEntry(sItem->getList(sDialog->getItem(dialog, kEffectPopupId)));
    if (chosen.id != 0) p.effect = sEntry->getId(chosen);
    for (const EffectGroup& group : kEffectGroups) {
        if (group.effect == p.effect) {
            showControls(dialog, group.ids, group.page == p.activePage ? 1 : 0);
        }
    }

    writeParamsToControls(dialog, p);
    p.shownEffect = p.effect;
}

void refreshActivePage(DialogRef dialog, const EffectsParams& params) {
    notifyControl(dialog, pageRow(params.activePage).firstControlId);
}
