/*
 * Each ending hides the wait frame that ask put up; where the grid changes, it does so first, so
 * the frame lifts off the finished answer.
 */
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

void Request::show(int count, int columns, const std::function<QString(int row, int column)>& cell) {
    head_.fill(count, columns, cell);
    wait_.setVisible(false);
}

} // namespace reports
