#include "lobbysaleview.h"

#include "main.h"

namespace lobby {

void LobbySaleView::tell(const QString& text, tx::Notice notice, const QString& caption) {
    lobby_.tell(text, notice == tx::Notice::Warning ? ui::vbExclamation : ui::vbInformation, caption);
}

void LobbySaleView::showBalance() {
    lobby_.showBalance();
}

bool LobbySaleView::printsTickets() const {
    return lobby_.tp.Value() == 1;
}

void LobbySaleView::soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode) {
    lobby_.soldInDoubt(sale, barcode);
}

} // namespace lobby
