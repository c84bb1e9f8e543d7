-- The two-digit game "DIGIT": a ticket stakes numbers of five series ("A05 * 2,C17 * 10") and each
-- draw draws one number per series ("A05-B17-C23-D40-E99"). The general sale and settlement serve
-- it by the row below.
SET ROLE vxowner;

-- An item wins when its number is the drawn number of its series: one of the result's numbers
-- between the dashes.
INSERT INTO payouts (gtype, mrp, bets, drawn, per_unit) VALUES ('DIGIT', 1, 'played', '[^-]+', 90);

RESET ROLE;
