#include "protocolfields.h"

#include <algorithm>

namespace protocolfields {

namespace {

// What a field is called in a refusal, and how an over-long value of it is answered ("%1" the
// field's length, "%2" the value or its length).
struct Words {
    QString noun;    // "An outlet id"
    QString tooLong; // the refusal of a longer text
    bool secret;     // never repeated
};

Words wordsOf(Field f) {
    switch (f) {
    case Field::OutletId:
        return {"An outlet id", "An outlet id has at most %1 characters: %2 is not an outlet's id.", false};
    case Field::AgentCode:
        return {"An agent code", "An agent code has at most %1 characters: %2 is not an outlet's code.",
                false};
    case Field::OutletName:
        return {"An outlet name", "An outlet name has at most %1 characters: this one has %2.", false};
    case Field::Password:
    case Field::ServerPassword:
        return {"A password", "A password has at most %1 characters.", true};
    case Field::StockistId:
        return {"A stockist id", "A stockist id has at most %1 characters: %2 is not a stockist's id.",
                false};
    case Field::StockistName:
        return {"A stockist name", "A stockist name has at most %1 characters: this one has %2.", false};
    case Field::GameType:
        return {"A game code", "A game code has at most %1 characters: %2 is not a game's code.", false};
    case Field::Barcode:
        return {"A barcode", "A barcode has at most %1 characters: %2 is not a ticket's barcode.", false};
    case Field::BetList:
    case Field::RasiTriples:
        return {"A bet list",
                "A bet list of a ticket takes at most %1 characters: this one has %2, and a list cut short "
                "would sell another ticket.",
                false};
    }
    return {"A text", "A text has at most %1 characters.", false};
}

// Longer values are named by their length: a message box is no place for a page of text.
constexpr qsizetype kShownAtMost = 40;

// The value as a refusal repeats it: itself when short and plain, else its length.
QString shown(const QString& text) {
    if (text.size() <= kShownAtMost && controlAt(text) < 0) return text;
    return QString("a text of %1 characters").arg(text.size());
}

// The tags and separators a game's longest stored form adds to its parts' lists (see tcbets and
// rasibets): three tagged parts joined by " | ".
constexpr int kSeparator = 3; // " | "
constexpr int kTcTag = 3;     // "SC:", "DC:", "TC:"
constexpr int kRasiTag = 4;   // "SCR:", "DCR:", "TCR:"

} // namespace

qsizetype controlAt(const QString& text) {
    const auto at = std::find_if(text.begin(), text.end(),
                                 [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    return at == text.end() ? -1 : at - text.begin();
}

QString refusal(Field f, const QString& text) {
    const Words w = wordsOf(f);
    if (text.size() > length(f)) {
        // Lengths alone for the texts whose refusal counts them.
        const bool counts = f == Field::OutletName || f == Field::StockistName || f == Field::BetList ||
                            f == Field::RasiTriples;
        const QString most = QString::number(length(f));
        if (w.secret) return w.tooLong.arg(most);
        return w.tooLong.arg(most, counts ? QString::number(text.size()) : shown(text));
    }
    if (const qsizetype at = controlAt(text); at >= 0) {
        const QString head = w.noun + " may not hold a tab, a line break or another control character";
        if (w.secret) return head + ".";
        return head + QString(": character %1 is one (code %2).").arg(at + 1).arg(int(text[at].unicode()));
    }
    return {};
}

int largestDetails(const QString& gtype) {
    const int list = length(Field::BetList);
    if (gtype == "TC") return 3 * list + 3 * kTcTag + 2 * kSeparator;
    if (gtype == "RASI") return 2 * list + length(Field::RasiTriples) + 3 * kRasiTag + 2 * kSeparator;
    // One list; a reader also takes it behind the game's tag ("DIGIT:"), a game code and ":".
    return int(std::min<qsizetype>(gtype.size(), length(Field::GameType))) + 1 + list;
}

int largestDetails() {
    // A game of one list stores far less than either three-part game.
    return std::max(largestDetails("TC"), largestDetails("RASI"));
}

QString readRefusal(const QString& barcode, qsizetype size, int most) {
    if (size <= most) return {};
    return QString("The bet text of ticket %1 has %2 characters, more than a ticket can hold (%3): it is not "
                   "read.")
        .arg(shown(barcode), QString::number(size), QString::number(most));
}

} // namespace protocolfields
