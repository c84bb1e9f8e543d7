#pragma once

#include "transactions/saleview.h"

namespace lobby {

class CardLobby;

// The card lobby as the sale and claim flows see it.
class LobbySaleView : public tx::SaleView {
public:
    explicit LobbySaleView(CardLobby& lobby) : lobby_(lobby) {}
    void showBalance() override;
    bool printsTickets() const override;
    void soldInDoubt(const tx::InDoubtSale& sale, const QString& barcode) override;
    void linkLost() override;
    void offerReconnect() override;
    bool wait() override;
    void endWait() override;

protected:
    void show(const QString& text, tx::Notice notice, const QString& caption) override;

private:
    CardLobby& lobby_;
};

} // namespace lobby
