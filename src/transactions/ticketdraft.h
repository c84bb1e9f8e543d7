#pragma once

#include "screenticketprinter.h"
#include "shared/catalogue.h"

#include <QDateTime>
#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <future>
#include <utility>

namespace tx {

// What a ticket prints that is known before the server sells it: kept with a sale in doubt, so
// that the ticket can be printed once the server is found to have sold it, by whatever screen is
// open then, after a restart too. The barcode, the print flag and the time come with the print.
struct TicketDraft {
    enum class Form { Lobby, Screen };
    Form form = Form::Lobby;
    games::GameId game = games::GameId::Card12m2;
    QString outletId;
    QString drawTime; // as the ticket prints it
    int drawNo = 0;
    // The lobby's ticket: the staked items, and the quantity and amount as printed.
    QString productLine;
    QList<std::pair<QString, qint64>> items;
    QString quantity;
    // The screens' ticket: its logo's text, price and the printed lines of each part.
    ScreenGame screen = ScreenGame::Tc;
    QString logo, price;
    std::array<QStringList, 3> lines;
    QString amount;

    QJsonObject toJson() const;
    static TicketDraft fromJson(const QJsonObject& o);

    // Prints the ticket. A non-empty `note` is printed above the ticket's own lines. Throws
    // media::PrintError.
    // `bars`, the barcode's picture when begun ahead (lobby tickets), is drawn here otherwise.
    void print(const QString& barcode, bool fullPrint, const QDateTime& at, const QString& note = {},
               std::shared_future<QImage> bars = {}) const;
};

// The picture of a screen ticket's logo text.
QImage ticketLogo(const QString& text);

} // namespace tx
