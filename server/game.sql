-- Game server of the reference network.
-- Names follow the terminal's protocol; unquoted names are matched without regard to case.

-- Outlet ids compare as the network's main server compares them: without regard to letter case.
CREATE COLLATION nocase (provider = icu, locale = 'und-u-ks-level2', deterministic = false);

------------------------------------------------------------------------------------------------
-- Server clock. GETDATE() is the server's time of day; a test moves it with ref_set_clock.
------------------------------------------------------------------------------------------------
CREATE TABLE server_clock (
    id     integer PRIMARY KEY DEFAULT 1 CHECK (id = 1),
    offset_by interval NOT NULL DEFAULT '0'
);
INSERT INTO server_clock DEFAULT VALUES;

CREATE FUNCTION getdate() RETURNS timestamp
LANGUAGE sql VOLATILE AS $$
    SELECT date_trunc('second', clock_timestamp()::timestamp + offset_by) FROM server_clock
$$;

-- Sets the server clock to the given instant; it runs on from there.
CREATE FUNCTION ref_set_clock(p_at timestamp) RETURNS void
LANGUAGE sql AS $$
    UPDATE server_clock SET offset_by = p_at - clock_timestamp()::timestamp
$$;

CREATE FUNCTION ref_reset_clock() RETURNS void
LANGUAGE sql AS $$
    UPDATE server_clock SET offset_by = '0'
$$;
REVOKE ALL ON FUNCTION ref_set_clock(timestamp), ref_reset_clock() FROM PUBLIC;

------------------------------------------------------------------------------------------------
-- Outlets
------------------------------------------------------------------------------------------------
CREATE TABLE client_info (
    clientid       varchar(10) COLLATE nocase PRIMARY KEY,
    pass           varchar(20) NOT NULL,
    outlet_name    varchar(50) NOT NULL DEFAULT '',
    amount         numeric(14, 2) NOT NULL DEFAULT 0,   -- the outlet's balance
    climit         numeric(14, 2),                      -- no limit when NULL
    status         varchar(10) NOT NULL DEFAULT 'ACTIVE',
    stockistid     varchar(10) NOT NULL DEFAULT '',
    stockist       varchar(50) NOT NULL DEFAULT '',
    print_tkt_full varchar(2) NOT NULL DEFAULT 'Y',
    last_login     varchar(30)
);

-- The maintenance passwords: epass (exit to the system, clear settings), epass1 (policy editor).
CREATE TABLE epassword (
    epass  varchar(30) NOT NULL,
    epass1 varchar(30) NOT NULL
);

-- The program version the server requires.
CREATE TABLE ver (
    vers varchar(20) NOT NULL
);

-- The news ticker; the terminal shows the first row.
CREATE TABLE newsnotes (
    sl   serial PRIMARY KEY,
    news varchar(500) NOT NULL
);

-- Logins recorded by onoff_TER.
CREATE TABLE login_log (
    sl      serial PRIMARY KEY,
    loginid varchar(20) NOT NULL,
    type    varchar(10) NOT NULL,
    at      timestamp NOT NULL
);

------------------------------------------------------------------------------------------------
-- Results: one row per drawn draw of each game and price.
------------------------------------------------------------------------------------------------
CREATE TABLE result_details (
    rdate     date NOT NULL,
    draw_no   integer NOT NULL,
    draw_time time NOT NULL,
    result    varchar(30) NOT NULL,
    game_type varchar(10) NOT NULL,
    gmae_mrp  varchar(5) NOT NULL,
    jackpot   varchar(5) NOT NULL DEFAULT 'n',
    PRIMARY KEY (rdate, game_type, gmae_mrp, draw_no)
);
CREATE INDEX result_details_day ON result_details (rdate, draw_time);

------------------------------------------------------------------------------------------------
-- Tickets: one row per sold ticket.
------------------------------------------------------------------------------------------------
CREATE TABLE trans_details (
    sl        serial PRIMARY KEY,
    rid       varchar(10) COLLATE nocase NOT NULL,
    sid       varchar(10) NOT NULL DEFAULT '',
    sname     varchar(50) NOT NULL DEFAULT '',
    tdate     date NOT NULL,
    barcode   varchar(20) NOT NULL UNIQUE,
    dr_no     integer NOT NULL,
    dtime     varchar(20) NOT NULL,
    gametype  varchar(20) NOT NULL,
    draw_mrp  varchar(10) NOT NULL,
    played    text,            -- the bet text of a card game or DIGIT
    pur_sin   text,            -- TC and RASI: singles, doubles, triples
    pur_dbl   text,
    pur_tpl   text,
    tplayed   text,            -- the bet text as the ticket lists show it
    tq        integer NOT NULL,
    tamt      numeric(14, 2) NOT NULL,
    winamt    numeric(14, 2),
    result    varchar(30),
    jackpot   varchar(5),
    win       varchar(2),
    status1   varchar(50),
    sold_at   timestamp NOT NULL
);
CREATE INDEX trans_details_outlet_day ON trans_details (rid, tdate);

------------------------------------------------------------------------------------------------
-- Procedures of the login and the local refreshes
------------------------------------------------------------------------------------------------

-- onoff_TER(@loginid, @type, OUT @spid, OUT @hostid): records a login.
CREATE FUNCTION "onoff_TER"(p_loginid varchar, p_type varchar, OUT spid varchar, OUT hostid varchar)
LANGUAGE plpgsql AS $$
BEGIN
    INSERT INTO login_log (loginid, type, at) VALUES (p_loginid, p_type, getdate());
    spid := pg_backend_pid()::varchar;
    hostid := coalesce(host(inet_client_addr()), 'local');
END $$;

-- The day a @Qdate names: "today" (by the server clock) or "yyyy/mm/dd".
CREATE FUNCTION ref_query_day(p_qdate varchar) RETURNS date
LANGUAGE sql STABLE AS $$
    SELECT CASE WHEN lower(trim(p_qdate)) = 'today' THEN getdate()::date
                ELSE to_date(trim(p_qdate), 'YYYY/MM/DD') END
$$;

-- TERGET_RESULT(@Qdate [, @gtype [, @Dmrp]]): the results of a day, optionally of one game and price.
CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar, p_gtype varchar, p_dmrp integer)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql STABLE AS $$
    SELECT r.rdate, r.draw_no, r.draw_time, r.result, r.game_type, r.gmae_mrp, r.jackpot
    FROM result_details r
    WHERE r.rdate = ref_query_day(p_qdate)
      AND (p_gtype IS NULL OR r.game_type = trim(p_gtype))
      AND (p_dmrp IS NULL OR r.gmae_mrp = p_dmrp::varchar)
    ORDER BY r.draw_time, r.game_type, r.gmae_mrp
$$;

CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar, p_gtype varchar)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql STABLE AS $$ SELECT * FROM "TERGET_RESULT"(p_qdate, p_gtype, NULL::integer) $$;

CREATE FUNCTION "TERGET_RESULT"(p_qdate varchar)
RETURNS TABLE (rdate date, draw_no integer, draw_time time, result varchar, game_type varchar,
               gmae_mrp varchar, "JACKPOT" varchar)
LANGUAGE sql STABLE AS $$ SELECT * FROM "TERGET_RESULT"(p_qdate, NULL::varchar, NULL::integer) $$;

-- BARCODE_DETAILS(@tdate, @rid, OUT @emsg): the outlet's tickets of a day, in the order sold.
CREATE FUNCTION "BARCODE_DETAILS"(p_tdate varchar, p_rid varchar, OUT emsg varchar, OUT rs refcursor)
LANGUAGE plpgsql AS $$
BEGIN
    emsg := 'OK';
    OPEN rs FOR
        SELECT t.tdate AS "TDATE", t.barcode, t.dr_no, t.dtime, t.gametype, t.draw_mrp AS "DRAW_MRP",
               t.tplayed AS "TPLAYED", t.tq, t.tamt, t.winamt, t.result, t.jackpot AS "JACKPOT",
               t.win AS "WIN", t.status1
        FROM trans_details t
        WHERE t.rid = p_rid AND t.tdate = to_date(trim(p_tdate), 'YYYY/MM/DD')
        ORDER BY t.sl;
END $$;
