#pragma once

namespace boards {

class LobbyBoard;

// The lobby's side: its key handler (every key of a board goes there first) and the entry lock
// it holds for each board.
class BoardHost {
public:
    virtual ~BoardHost() = default;
    virtual void Form_KeyDown(int& KeyCode, int Shift) = 0;
    virtual bool entryLocked(const LobbyBoard& board) const = 0;
};
// The lobby that holds the boards now; nullptr while none is loaded.
void setHost(BoardHost* host);
BoardHost* host();

} // namespace boards
