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
