#!/usr/bin/env bash
# A throwaway PostgreSQL cluster for the tests, the benchmarks and a local run of the host.
#
# Usage: bash tools/pg-local.sh start|stop|crash|uri|found [DIR]   (default DIR: build/pg)
#   start  initialises the cluster in DIR/data on first use, starts it listening on a unix
#          socket in DIR and on 127.0.0.1 at a free port (the same port again on a restart
#          when it is still free), creates the database "kjkm_test" and prints its URI.
#          Starting a running cluster only prints the URI.
#   stop   ends the cluster (fast shutdown); nothing to do when it is not running.
#   crash  ends the server at once as a crash would (immediate shutdown: no checkpoint, the
#          next start replays the write-ahead log); nothing to do when it is not running.
#   uri    prints the URI of the running cluster; fails when it is not running.
#   found  succeeds when the server programs are installed, and touches nothing.
#
# Authentication: the cluster is a local throwaway. It trusts connections on its own unix
# socket (the socket folder is readable by the cluster's owner only) and on 127.0.0.1; it
# never listens on another address. No password exists, so none is written anywhere.
# initdb refuses to run as root: as root the cluster belongs to the system user "postgres"
# and every server command runs as that user.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
cmd=${1:-}
dir=${2:-$repo/build/pg}
database=kjkm_test
role=postgres

die() { echo "pg-local.sh: $*" >&2; exit 1; }

[[ $cmd =~ ^(start|stop|crash|uri|found)$ ]] || die "usage: pg-local.sh start|stop|crash|uri|found [DIR]"

find_bindir() {
  local d
  if command -v pg_config >/dev/null && [[ -x $(pg_config --bindir)/initdb ]]; then
    pg_config --bindir
    return
  fi
  for d in /usr/lib/postgresql/15/bin /usr/lib/postgresql/*/bin; do
    [[ -x $d/initdb ]] && { echo "$d"; return; }
  done
  die "no PostgreSQL server programs found (install postgresql-15)"
}

# Runs a server program as the cluster's owner.
as_owner() {
  if ((EUID == 0)); then
    runuser -u postgres -- "$@"
  else
    "$@"
  fi
}

bindir=$(find_bindir)
[[ $cmd == found ]] && exit 0
mkdir -p "$dir"
dir=$(cd "$dir" && pwd)
cd /  # the cluster's owner may not enter the caller's folder
# As root, the cluster's owner must reach DIR; a folder above it may be closed to others (a
# checkout in a private temporary folder). The cluster then lives in a folder of its own
# under the system's temporary folder, named after DIR, so every call with the same DIR
# finds the same cluster.
if ((EUID == 0)) && ! runuser -u postgres -- test -x "$dir"; then
  dir=${TMPDIR:-/tmp}/kjkm-pg-$(printf '%s' "$dir" | sha256sum | cut -c1-16)
  mkdir -p "$dir"
fi
data=$dir/data
portfile=$dir/port
log=$dir/server.log

running() {
  [[ -f $data/PG_VERSION ]] && as_owner "$bindir/pg_ctl" -D "$data" status >/dev/null 2>&1
}

port_free() {
  [[ -z $(ss -Hltn "( sport = :$1 )" 2>/dev/null) ]]
}

# A free TCP port: the recorded one when still free, else a random one of 20000..59999.
pick_port() {
  local p
  if [[ -f $portfile ]] && port_free "$(cat "$portfile")"; then
    cat "$portfile"
    return
  fi
  for _ in $(seq 200); do
    p=$((20000 + RANDOM % 40000))
    port_free "$p" && { echo "$p"; return; }
  done
  die "no free TCP port found"
}

uri() {
  echo "postgresql://$role@127.0.0.1:$(cat "$portfile")/$database"
}

init_cluster() {
  [[ -f $data/PG_VERSION ]] && return
  ((EUID == 0)) && chown postgres: "$dir"
  chmod 700 "$dir"
  as_owner test -w "$dir" || die "the user postgres cannot reach $dir (a folder above it is closed)"
  as_owner "$bindir/initdb" -D "$data" -U "$role" --auth=trust --encoding=UTF8 --locale=C \
    >"$dir/initdb.log" 2>&1 || die "initdb failed, see $dir/initdb.log"
  cat >>"$data/postgresql.conf" <<EOF
# pg-local.sh: a throwaway test cluster, local connections only
listen_addresses = '127.0.0.1'
unix_socket_directories = '$dir'
unix_socket_permissions = 0700
max_connections = 200
EOF
  # Local socket and loopback only; nothing else may connect.
  cat >"$data/pg_hba.conf" <<EOF
local all all trust
host  all all 127.0.0.1/32 trust
EOF
}

start() {
  if running; then
    uri
    return
  fi
  init_cluster
  local port tries
  for tries in 1 2 3 4 5; do
    port=$(pick_port)
    if as_owner "$bindir/pg_ctl" -D "$data" -l "$log" -w -t 60 -o "-p $port" start \
      >/dev/null 2>&1; then
      echo "$port" >"$portfile"
      break
    fi
    rm -f "$portfile"  # the port was taken meanwhile: choose another
    ((tries == 5)) && die "the server did not start, see $log"
  done
  if [[ -z $(as_owner "$bindir/psql" -h "$dir" -p "$port" -U "$role" -d postgres -Atq \
    -c "SELECT 1 FROM pg_database WHERE datname = '$database'") ]]; then
    as_owner "$bindir/createdb" -h "$dir" -p "$port" -U "$role" -T template0 -E UTF8 \
      "$database" || die "could not create the database $database"
  fi
  uri
}

halt() {
  running || return 0
  as_owner "$bindir/pg_ctl" -D "$data" -m "$1" -w -t 60 stop >/dev/null ||
    die "the server did not stop, see $log"
}

case $cmd in
  start) start ;;
  stop) halt fast ;;
  crash) halt immediate ;;
  uri) running || die "no cluster running in $dir"; uri ;;
esac
