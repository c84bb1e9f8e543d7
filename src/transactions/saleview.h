#pragma once

#include <QString>

namespace tx {

struct InDoubtSale;

// How a note reads: the server's own words, told for information, or as a warning.
enum class Notice { Plain, Info, Warning };

// What becomes of the wait box when a note is told: it goes first, or it stays behind the note and
// the flow closes it once the operator has answered.
enum class Wait { Closes, Stays };

// What the sale, claim and cancel flows need of the window that runs them, and no more: where the
// operator is told (a box by hand, the hint line in the automatic mode), the balance shown, the
// Print box, and what the window does with a sale found sold after its answer was lost.
class SaleView {
public:
    virtual ~SaleView() = default;
    // Tells the operator; the wait box goes first unless the note stands over it.
    void tell(const QString& text, Notice notice, const QString& caption, Wait wait = Wait::Closes) {
        if (wait == Wait::Closes) endWait();
        show(text, notice, caption);
    }
    virtual void showBalance() = 0;
    virtual bool printsTickets() const = 0;
    // A sale whose answer was lost was sold: its stakes leave the board (unless the automatic mode
    // keeps them for the next draw) and its draw is not offered again. A window that does not sell
    // the sale's game leaves its own stakes alone.
    virtual void soldInDoubt(const InDoubtSale& sale, const QString& barcode) = 0;
    // A call lost the link: the window shows itself offline and opens the link again.
    virtual void linkLost() = 0;
    // A sale, claim or cancel failed: the window offers to connect again (the connection-lost
    // dialog).
    virtual void offerReconnect() = 0;
    // A claim or cancel is under way: the window shows its wait box. False when the window was
    // closed meanwhile: then nothing more is done.
    virtual bool wait() = 0;
    // The call is over: the wait box goes.
    virtual void endWait() = 0;

protected:
    // Shows a note as the window shows them (a box by hand, the hint line in the automatic mode).
    virtual void show(const QString& text, Notice notice, const QString& caption) = 0;
};

} // namespace tx
