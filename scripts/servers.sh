#!/usr/bin/env bash
# Throwaway PostgreSQL 15, MariaDB 10.11 and Firebird 3.0 servers on 127.0.0.1 for
# the tests. Source this file, then call `servers_start DIR` and `servers_stop`.
# servers_start exports QELVO_TEST_* variables that the test executables read.

QELVO_PG_PORT=${QELVO_PG_PORT:-55432}
QELVO_MY_PORT=${QELVO_MY_PORT:-33306}
QELVO_FB_PORT=${QELVO_FB_PORT:-3051}
QELVO_TEST_USER=qelvo
# Throwaway servers only: a fresh random password per run.
QELVO_TEST_PASSWORD=${QELVO_TEST_PASSWORD:-$(head -c 12 /dev/urandom | od -An -tx1 | tr -d ' \n')}
export QELVO_TEST_USER QELVO_TEST_PASSWORD

_pids=()

_wait_port() { # port seconds
    local i
    for ((i = 0; i < $2 * 10; i++)); do
        (exec 3<>/dev/tcp/127.0.0.1/"$1") 2>/dev/null && return 0
        sleep 0.1
    done
    return 1
}

_start_postgres() {
    local d=$1/pg bin=/usr/lib/postgresql/15/bin
    mkdir -p "$d" && chown postgres:postgres "$d"
    printf '%s\n' "$QELVO_TEST_PASSWORD" >"$d/pwfile" && chown postgres "$d/pwfile"
    runuser -u postgres -- "$bin/initdb" -D "$d/data" -U postgres --pwfile="$d/pwfile" --auth-local=trust \
        --auth-host=scram-sha-256 -E UTF8 --locale=C.UTF-8 >"$d/initdb.log" 2>&1 || { cat "$d/initdb.log"; return 1; }
    runuser -u postgres -- "$bin/pg_ctl" -D "$d/data" -l "$d/server.log" -w -t 30 \
        -o "-p $QELVO_PG_PORT -k $d -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null || { cat "$d/server.log"; return 1; }
    QELVO_PG_PID=$(head -1 "$d/data/postmaster.pid")
    _pids+=("pg:$QELVO_PG_PID")
    psql -q -h "$d" -p "$QELVO_PG_PORT" -U postgres -v ON_ERROR_STOP=1 \
        -c "CREATE ROLE $QELVO_TEST_USER LOGIN CREATEDB PASSWORD '$QELVO_TEST_PASSWORD'" \
        -c "CREATE DATABASE qelvo_test OWNER $QELVO_TEST_USER ENCODING 'UTF8'" >/dev/null
    export QELVO_TEST_POSTGRESQL="127.0.0.1:$QELVO_PG_PORT:qelvo_test"
}

_start_mariadb() {
    local d=$1/my
    mkdir -p "$d"
    mariadb-install-db --no-defaults --datadir="$d/data" --user=root --auth-root-authentication-method=socket \
        --skip-test-db >"$d/install.log" 2>&1 || { cat "$d/install.log"; return 1; }
    mariadbd --no-defaults --datadir="$d/data" --socket="$d/mysqld.sock" --port="$QELVO_MY_PORT" \
        --bind-address=127.0.0.1 --pid-file="$d/mysqld.pid" --log-error="$d/error.log" --user=root \
        --skip-name-resolve --character-set-server=utf8mb4 --collation-server=utf8mb4_unicode_ci &
    QELVO_MY_PID=$!
    _pids+=("my:$QELVO_MY_PID")
    _wait_port "$QELVO_MY_PORT" 30 || { cat "$d/error.log"; return 1; }
    mariadb --no-defaults --socket="$d/mysqld.sock" -uroot -e "CREATE DATABASE qelvo_test; \
        CREATE USER '$QELVO_TEST_USER'@'%' IDENTIFIED BY '$QELVO_TEST_PASSWORD'; \
        GRANT ALL ON qelvo_test.* TO '$QELVO_TEST_USER'@'%';"
    export QELVO_TEST_MYSQL="127.0.0.1:$QELVO_MY_PORT:qelvo_test"
}

_start_firebird() {
    local d=$1/fb h=/usr/lib/x86_64-linux-gnu/firebird/3.0 f
    mkdir -p "$d/root" "$d/data" "$d/lock" "$d/tmp"
    for f in firebird.msg intl lib plugins UDF plugins.conf fbtrace.conf; do ln -sfn "$h/$f" "$d/root/$f"; done
    printf 'RemoteServicePort = %s\nRemoteBindAddress = 127.0.0.1\nSecurityDatabase = %s\nUdfAccess = None\n' \
        "$QELVO_FB_PORT" "$d/root/security3.fdb" >"$d/root/firebird.conf"
    printf 'security.db = %s\n{\n  RemoteAccess = false\n}\n' "$d/root/security3.fdb" >"$d/root/databases.conf"
    (
        export FIREBIRD=$d/root FIREBIRD_LOCK=$d/lock FIREBIRD_TMP=$d/tmp
        echo "create database '$d/root/security3.fdb';" | isql-fb -q
        isql-fb -q -user SYSDBA -i /usr/share/firebird/3.0/security.sql "$d/root/security3.fdb"
        echo "create or alter user SYSDBA password '$QELVO_TEST_PASSWORD'; create or alter user QELVO password '$QELVO_TEST_PASSWORD'; grant create database to user QELVO; commit;" \
            | isql-fb -q -user SYSDBA "$d/root/security3.fdb"
        echo "create database '$d/data/qelvo_test.fdb' user 'QELVO' default character set UTF8;" | isql-fb -q
    ) >"$d/setup.log" 2>&1 || { cat "$d/setup.log"; return 1; }
    FIREBIRD=$d/root FIREBIRD_LOCK=$d/lock FIREBIRD_TMP=$d/tmp /usr/sbin/firebird >"$d/server.out" 2>&1 &
    QELVO_FB_PID=$!
    _pids+=("fb:$QELVO_FB_PID")
    _wait_port "$QELVO_FB_PORT" 30 || { cat "$d/server.out"; return 1; }
    export QELVO_TEST_FIREBIRD="127.0.0.1:$QELVO_FB_PORT:$d/data/qelvo_test.fdb"
}

servers_start() { # DIR
    local dir=$1
    mkdir -p "$dir" && chmod 755 "$dir"
    _start_postgres "$dir" || { echo "PostgreSQL did not start" >&2; return 1; }
    _start_mariadb "$dir" || { echo "MariaDB did not start" >&2; return 1; }
    _start_firebird "$dir" || { echo "Firebird did not start" >&2; return 1; }
    echo "servers: PostgreSQL :$QELVO_PG_PORT, MariaDB :$QELVO_MY_PORT, Firebird :$QELVO_FB_PORT" >&2
}

_stop_pid() { # pid signal
    local pid=$1 sig=$2 i
    kill -0 "$pid" 2>/dev/null || return 0
    kill -"$sig" "$pid" 2>/dev/null
    for ((i = 0; i < 50; i++)); do
        kill -0 "$pid" 2>/dev/null || return 0
        sleep 0.1
    done
    kill -KILL "$pid" 2>/dev/null # Firebird sometimes ignores SIGTERM
    sleep 0.2
}

servers_stop() {
    local entry
    for entry in "${_pids[@]}"; do
        case $entry in
        pg:*) _stop_pid "${entry#pg:}" INT ;;
        *) _stop_pid "${entry#*:}" TERM ;;
        esac
    done
    _pids=()
}
