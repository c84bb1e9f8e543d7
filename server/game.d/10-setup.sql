-- The start window's first-run setup and maintenance keys: the outlet name a setup records, and
-- today's tickets of an outlet that the barcode rebuild reads back into a terminal.
SET ROLE vxowner;

-- The outlet name as the terminal's operator typed it at its first-run setup.
ALTER TABLE client_info ADD COLUMN client_name varchar(50);

RESET ROLE;

-- update client_info set client_name = ? where clientid = ?
GRANT UPDATE (client_name) ON client_info TO vxgame;
-- select TDATE, dr_no, DRAW_MRP, gametype, pur_sin, pur_dbl, pur_tpl, played, tq, tamt, barcode
--   from trans_details where rid = ? and tdate = ?
-- Only the columns the rebuild copies; the settlement columns stay the procedures' own.
GRANT SELECT (rid, tdate, dr_no, draw_mrp, gametype, pur_sin, pur_dbl, pur_tpl, played, tq, tamt, barcode,
              sold_clock)
    ON trans_details TO vxgame;
