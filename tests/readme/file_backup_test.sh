#!/usr/bin/env bash
# file_backup_test.sh SOAK
# Backs up books that the program made, and restores them, as both READMEs tell, in sh and in bash: the
# backup is whole whether the books are closed, open or left with a -wal by a crash, and a wrong name keeps
# the last good backup and says so.
source "$(dirname "$0")/commands.sh"

soak=$1
scratch=$(mktemp -d)
transcript=$scratch/transcript
trap 'rm -rf "$scratch"' EXIT

# An entry in the log: work that the next backup must hold.
work='INSERT INTO Toperlog (logdate, userid, module, action) VALUES (datetime(), '"'admin', '备份', '测试');"

# hold_open BOOKS: a connection that has written to the books and is left open, with the work still in the
# -wal alone, as the program leaves it between two actions.
hold_open() {
    coproc holder { exec sqlite3 -batch "$1"; }
    echo "PRAGMA wal_autocheckpoint = 0; $work SELECT 'written';" >&"${holder[1]}"
    local line
    until [[ ${line:-} == written ]]; do read -r -t 30 line <&"${holder[0]}" || fail "the books did not open"; done
}

# crash: ends the holding connection as a power cut would, leaving its -wal and -shm behind.
crash() {
    kill -KILL "$holder_PID"
    wait "$holder_PID" 2>/dev/null || true
}

let_go() {
    exec {holder[1]}>&-
    wait "$holder_PID"
}

# kept_aside SUMS: whether a folder here holds the files of the books with these sums.
kept_aside() {
    local aside
    for aside in */; do
        [[ $(cd "$aside" && md5sum "$books"* 2>/dev/null) != "$1" ]] || return 0
    done
    return 1
}

# expect_copy_of BOOKS COPY WHAT
expect_copy_of() {
    [[ $(sqlite3 "$2" .dump) == "$(sqlite3 "$1" .dump)" ]] || fail "$3: $2 does not hold what $1 does"
}

for entry in "${readmes[@]}"; do
    IFS="|" read -r readme heading books copy _ <<<"$entry"
    backup=$(command_of "$readme" "$heading" sqlite3)
    restore=$(shell_block "$readme" "$heading" 2)
    for shell in sh bash; do
        folder=$scratch/$readme.$shell
        mkdir -p "$folder/typo"
        cd "$folder"
        "$soak" --database "$books" --workstations 2 --actions 40 --seed 7 >/dev/null

        for state in closed open crashed; do
            cp "$books" "$copy"  # the last good backup, taken while the books are closed
            case $state in
            closed) sqlite3 "$books" "$work" ;;
            *) hold_open "$books" ;;
            esac
            [[ $state != crashed ]] || crash
            expect_done "$readme, $state books" "$shell" "$backup"
            expect_copy_of "$books" "$copy" "$readme, $state books"
            [[ $state != open ]] || let_go
        done

        # A second restore is as likely as a first, and the books put aside by the first must stay.
        for round in first second; do
            [[ $round == first ]] || sleep 1  # the folders for damaged books may be told apart by the second
            hold_open "$books"
            crash
            damaged=$(md5sum "$books"*)
            expect_done "$readme, $round restore" "$shell" "$restore"
            cmp -s "$copy" "$books" || fail "$readme, $round restore: $books is not the backup"
            ! compgen -G "$books?*" >/dev/null || fail "$readme, $round restore: a -wal would be replayed"
            kept_aside "$damaged" || fail "$readme, $round restore: the damaged books were not put aside whole"
        done

        # Where the folder for the damaged books cannot be made (a restore in the same second), nothing is
        # copied over them, to be spoiled by their -wal.
        prefix=$(sed -n 's/^aside=\([^$]*\)\$(.*/\1/p' <<<"$restore")
        [[ -n $prefix ]] || fail "$readme: no folder for the damaged books in: $restore"
        for later in 0 1 2 3; do mkdir -p "$prefix$(date -d "+$later seconds" +%Y%m%d-%H%M%S)"; done
        hold_open "$books"
        crash
        expect_refused "$readme, a restore whose folder is taken" "$shell" "$restore"
        rm -rf "$prefix"*/

        cd typo
        sqlite3 ../"$books" ".backup $copy"
        expect_refused "$readme, a wrong folder" "$shell" "$backup"
    done
done
