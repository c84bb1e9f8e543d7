-- Directory database: tells a terminal where the game server of its product is.
-- Its objects belong to vxowner, a role nobody logs in as; the directory login may call db_con and
-- nothing else (scripts/refserver grants it, as the login's name is the installation's).

ALTER DEFAULT PRIVILEGES FOR ROLE vxowner REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
GRANT CREATE ON SCHEMA public TO vxowner; -- for the load only: taken back at the end
SET ROLE vxowner;

CREATE TABLE db_servers (
    db_name  varchar(20) PRIMARY KEY,   -- the product word
    provider varchar(20) NOT NULL,
    host     varchar(100) NOT NULL,
    port     varchar(10) NOT NULL,
    userid   varchar(50) NOT NULL,
    password varchar(100) NOT NULL,
    catalog  varchar(100) NOT NULL,
    timeout  varchar(10) NOT NULL
);

-- db_con(@db_name): one row whose columns 1 to 7 are provider, host, port, user id, password,
-- catalog and connect timeout of the game server (column 0 is a row number). The directory login
-- may call it but may not read the table.
CREATE FUNCTION db_con(p_db_name varchar)
RETURNS TABLE (sl integer, provider varchar, host varchar, port varchar, userid varchar,
               password varchar, catalog varchar, timeout varchar)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = public, pg_temp AS $$
    SELECT 1, s.provider, s.host, s.port, s.userid, s.password, s.catalog, s.timeout
    FROM db_servers s
    WHERE s.db_name = p_db_name
$$;

RESET ROLE;
REVOKE CREATE ON SCHEMA public FROM vxowner;
REVOKE ALL ON SCHEMA public FROM PUBLIC;
GRANT USAGE ON SCHEMA public TO vxowner;
REVOKE ALL ON db_servers FROM PUBLIC;
REVOKE ALL ON FUNCTION db_con(varchar) FROM PUBLIC;
