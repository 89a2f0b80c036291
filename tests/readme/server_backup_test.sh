#!/usr/bin/env bash
# server_backup_test.sh SOAK
# Dumps books that the program made on the server, and restores the dump, as both READMEs tell, in sh and
# in bash: a dump that the server could not give keeps the last good one and says so.
source "$(dirname "$0")/commands.sh"

soak=$1
server=${BUYDESK_TEST_SERVER:?is not set: use scripts/test}
scratch=$(mktemp -d)
transcript=$scratch/transcript
books=$(basename "$scratch")
restored=$books-restored
tell_server() {
    psql -X -q -v ON_ERROR_STOP=1 "$server/postgres" -c "SET client_min_messages = warning" -c "$1"
}
trap 'tell_server "DROP DATABASE IF EXISTS \"$books\" WITH (FORCE)";
      tell_server "DROP DATABASE IF EXISTS \"$restored\" WITH (FORCE)"; rm -rf "$scratch"' EXIT

tell_server "CREATE DATABASE \"$books\""
"$soak" --database "$server/$books" --workstations 2 --actions 40 --seed 7 >/dev/null

# The rows of every table, and where each numbering stands; less the key that each text dump draws at random.
rows_of() {
    pg_dump --data-only "$server/$1" | sed '/^\\\(un\)\?restrict /d'
}

# An address where no server listens: a socket folder with none in it.
nowhere=postgresql://admin@${scratch//\//%2F}/books

for entry in "${readmes[@]}"; do
    IFS="|" read -r readme heading _ _ dump <<<"$entry"
    backup=$(command_of "$readme" "$heading" pg_dump)
    restore=$(command_of "$readme" "$heading" pg_restore)
    for shell in sh bash; do
        folder=$scratch/$readme.$shell
        mkdir "$folder"
        cd "$folder"

        pg_dump -Fc -f "$dump" "$server/$books"  # the last good dump
        psql -X -q "$server/$books" -c "INSERT INTO Toperlog (logdate, userid, module, action)
            VALUES (now(), 'admin', '备份', '测试')"
        expect_done "$readme, the server at work" "$shell" "${backup//"$readme_address"/"$server/$books"}"
        tell_server "DROP DATABASE IF EXISTS \"$restored\""
        tell_server "CREATE DATABASE \"$restored\""
        expect_done "$readme, a restore" "$shell" "${restore//"$readme_address"/"$server/$restored"}"
        [[ $(rows_of "$restored") == "$(rows_of "$books")" ]] ||
            fail "$readme: the restored books do not hold what the books do"

        expect_refused "$readme, no server" "$shell" "${backup//"$readme_address"/"$nowhere"}"
    done
done
