-- The terminal's local database, as delivered: every table, one mainbal row, no identity.
-- Dates are ISO text ("yyyy-mm-dd", "yyyy-mm-dd hh:mm:ss"); texts are kept byte for byte.

CREATE TABLE setting (
    brand_name  TEXT,
    id          TEXT,
    outlet_name TEXT
);

CREATE TABLE lastten (
    sl          INTEGER PRIMARY KEY AUTOINCREMENT,
    TDATE       TEXT,
    BARCODE     TEXT,
    DRAWNO      INTEGER,
    DTIME       TEXT,
    GTYPE       TEXT,
    MRP         TEXT,
    PLAYDETAILS TEXT,
    TQ          INTEGER,
    TAMT        REAL,
    WINAMT      REAL,
    RESULT      TEXT,
    JACKPOT     TEXT,
    WIN         TEXT,
    STATUS      TEXT,
    print       TEXT,
    bets        TEXT,
    pur_sin     TEXT,
    pur_dbl     TEXT,
    pur_tpl     TEXT
);
CREATE INDEX lastten_barcode ON lastten (BARCODE);
CREATE INDEX lastten_tdate ON lastten (TDATE);
-- The tickets of a draw: a sale reads them before its call goes out. The terminal adds it to a file
-- made before it was delivered.
CREATE INDEX lastten_draw ON lastten (TDATE, GTYPE, DRAWNO);

CREATE TABLE result_details (
    RDATE     TEXT,
    DRAW_NO   INTEGER,
    DRAW_TIME TEXT,
    RESULT    TEXT,
    GAME_TYPE TEXT,
    GMAE_MRP  TEXT,
    JACKPOT   TEXT
);
CREATE INDEX result_details_day ON result_details (RDATE, GAME_TYPE, GMAE_MRP);

CREATE TABLE mainbal (
    balance TEXT
);
INSERT INTO mainbal (balance) VALUES ('0');

-- Sales, claims and cancels whose answer may be lost: a row is written before the call goes out
-- and removed once the terminal knows what the server did, so that a lost link or a stopped
-- program never leaves a sale unknown. state: 'sent' (the call went out) or 'sold' (sold and
-- copied into lastten; its ticket's print may not have finished).
CREATE TABLE indoubt (
    id      INTEGER PRIMARY KEY AUTOINCREMENT,
    kind    TEXT NOT NULL,
    state   TEXT NOT NULL,
    barcode TEXT,
    call    TEXT
);
