-- The triple-chance game "TC": a ticket stakes in three part lists, singles, doubles and triples of
-- digits, and each part wins on the result's last digits. The general sale and settlement serve it
-- by the rows below.
SET ROLE vxowner;

-- A single names one digit, a double two and a triple three; the play details tag them "SC:",
-- "DC:" and "TC:".
INSERT INTO bet_parts (gtype, bets, codeform, tag) VALUES
    ('TC', 'pur_sin', '^[0-9]$', 'SC:'),
    ('TC', 'pur_dbl', '^[0-9]{2}$', 'DC:'),
    ('TC', 'pur_tpl', '^[0-9]{3}$', 'TC:');

-- A single wins on the result's last digit, a double on its last two digits, a triple on all three.
INSERT INTO payouts (gtype, mrp, bets, drawn, per_unit) VALUES
    ('TC', 1, 'pur_sin', '.$', 9),
    ('TC', 1, 'pur_dbl', '..$', 90),
    ('TC', 1, 'pur_tpl', '...$', 900);

RESET ROLE;
