-- No login makes, reads or writes a large object: the server-side large-object functions are the
-- superuser's alone. Loaded into both templates; each copy keeps it, as it keeps the catalogue.
-- lo_compat_privileges is off in every cluster (scripts/refserver), so an object made by a
-- superuser stays out of reach as well.
DO $$
DECLARE
    f regprocedure;
BEGIN
    FOR f IN
        SELECT p.oid FROM pg_proc p
        WHERE p.pronamespace = 'pg_catalog'::regnamespace
          AND (p.proname LIKE 'lo\_%' OR p.proname IN ('loread', 'lowrite'))
    LOOP
        EXECUTE format('REVOKE EXECUTE ON FUNCTION %s FROM PUBLIC', f);
    END LOOP;
END $$;
