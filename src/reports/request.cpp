#include "request.h"

namespace reports {

Request::Request(GridHead& head, ui::Frame& wait, std::optional<Failure> failure)
    : head_(head), wait_(wait), failure_(std::move(failure)) {}

void Request::none() {
    head_.clear();
    wait_.setVisible(false);
}

void Request::unchanged() {
    wait_.setVisible(false);
}

void Request::show(const QList<QStringList>& rows) {
    head_.fill(rows);
    wait_.setVisible(false);
}

} // namespace reports
