#pragma once

#include "failure.h"
#include "gridhead.h"
#include "platform/ui/ui.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>
#include <optional>

namespace reports {

// A report window's request to the game server: its wait frame on view while the server answers,
// and its grid, which takes the answer. A failure is said as "Check Connectivity" under the
// window's style and caption, whatever the driver said, and the grid keeps what it shows; or, where
// the window answers a failure as an empty report, it gives no answer and the window ends the wait.
class Request {
public:
    // What a failed request says.
    static inline const QString kFailed = QStringLiteral("Check Connectivity");
    // The style and caption under which the window says a failed request.
    struct Failure {
        int style;
        QString caption;
    };

    // failure: how a failure is said; none when the window answers it as an empty report.
    Request(GridHead& head, ui::Frame& wait, std::optional<Failure> failure);

    // Asks with the wait frame painted first; a failure gives no answer.
    template <class Call> auto ask(Call call) -> std::optional<decltype(call())> {
        wait_.setVisible(true);
        ui::doevents();
        try {
            return call();
        } catch (const std::exception&) {
            if (failure_) {
                unchanged();
                ui::msgbox(kFailed, failure_->style, failure_->caption);
            }
            return std::nullopt;
        }
    }
    // The wait is over without rows to show: the heading alone.
    void none();
    // The wait is over without rows to show, and the grid keeps what it shows.
    void unchanged();
    // The wait is over: the rows under the heading (GridHead::fill).
    void show(int count, int columns, const std::function<QString(int row, int column)>& cell);

private:
    GridHead& head_;
    ui::Frame& wait_;
    std::optional<Failure> failure_;
};

} // namespace reports
