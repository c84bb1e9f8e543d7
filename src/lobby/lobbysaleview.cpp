#include "lobbysaleview.h"

#include "app/connectionlostdialog.h"
#include "app/waitbox.h"
#include "cardlobby.h"

namespace lobby {

void LobbySaleView::show(const QString& text, tx::Notice notice, const QString& caption) {
    const int style = notice == tx::Notice::Warning ? ui::vbExclamation
                      : notice == tx::Notice::Info  ? ui::vbInformation
                                                    : ui::vbOKOnly;
    lobby_.tell(text, style, caption);
}

void LobbySaleView::showBalance() {
    lobby_.showBalance();
}

bool LobbySaleView::printsTickets() const {
    return lobby_.tp.Value() == 1;
}

void LobbySaleView::linkLost() {
    lobby_.markLinkLost();
}

void LobbySaleView::offerReconnect() {
    // A claim made as the lobby closes leaves no window behind: what the server did is fetched
    // when a screen opens next.
    if (lobby_.closing_) return;
    ui::forms().get<app::ConnectionLostDialog>().Show();
}

bool LobbySaleView::wait() {
    ui::forms().get<app::WaitBox>().Show(&lobby_);
    ui::doevents();
    return true;
}

void LobbySaleView::endWait() {
    ui::forms().unload<app::WaitBox>();
}

void LobbySaleView::soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode) {
    lobby_.soldInDoubt(sale, barcode);
}

} // namespace lobby
