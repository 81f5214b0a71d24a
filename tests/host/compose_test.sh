#!/bin/sh
# Checks zumira-compose from the outside: its three modes, and clean failures.
#   compose_test.sh path/to/zumira-compose
compose=$1
failures=0

expect() {  # expect NAME EXPECTED ACTUAL
  if [ "$2" = "$3" ]; then
    echo "ok   $1"
  else
    echo "FAIL $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}

expect_failure() {  # expect_failure NAME INPUT ARGS...: non-zero exit, one line on stderr
  name=$1; input=$2; shift 2
  err=$(printf "$input" | "$compose" "$@" 2>&1 >/dev/null)
  check_failure "$name" $? "$err"
}

check_failure() {  # check_failure NAME EXIT STDERR
  name=$1; rc=$2; err=$3
  lines=$(printf '%s\n' "$err" | wc -l)
  if [ $rc -ne 0 ] && [ $rc -lt 128 ] && [ -n "$err" ] && [ "$lines" -eq 1 ]; then
    echo "ok   $name"
  else
    echo "FAIL $name: exit $rc, stderr '$err'"
    failures=$((failures + 1))
  fi
}

expect telex "người" "$(echo nguwowif | "$compose")"
expect type "Việt Nam" "$(printf 'Vieetj Nam\n' | "$compose" --type)"
expect vni "Việt" "$(printf 'Vie6t5\n' | "$compose" --vni)"
expect vni-type "Việt Nam" "$(printf 'Vie6t5 Nam\n' | "$compose" --vni --type)"
expect type-backspace "vi" "$(printf 'vieetj\b\b\n' | "$compose" --type)"
expect type-backspace-then-letter "việt" "$(printf 'vieetj\bt\n' | "$compose" --type)"
expect type-other-chars "đ, đ!" "$(printf 'dd, dd!\n' | "$compose" --type)"
expect classic "hòa bình, thúy, hoàn, quý" "$(printf 'hoaf binhf, thuys, hoafn, quys\n' | "$compose" --type --classic)"
expect classic-backspace-then-tone "hóa" "$(printf 'hoafn\bs\n' | "$compose" --type --classic)"
expect modern "hoà" "$(printf 'hoaf\n' | "$compose")"
expect lines "đồng
thuở
quá" "$(printf 'ddoongf\nthuowr\r\nquas' | "$compose")"
expect each-line-starts-empty "a
s" "$(printf 'a\ns\n' | "$compose" --type)"
expect non-bmp-kept "a😀đ" "$(printf 'a😀dd\n' | "$compose" --type)"
expect non-bmp-half-deleted "a�" "$(printf 'a😀\b\n' | "$compose" --type)"
expect type-restores-foreign "push mid team windows discord report gg wp noob carry feed skill buff lol afk" \
  "$(printf 'push mid team windows discord report gg wp noob carry feed skill buff lol afk\n' | "$compose" --type)"
expect type-restore-keeps-vietnamese "gg wp, push mid nhé! Việt Nam đc" "$(printf 'gg wp, push mid nhes! Vieetj Nam ddc\n' | "$compose" --type)"
expect vni-type-restores "pu1sh Việt" "$(printf 'pu1sh Vie6t5\n' | "$compose" --vni --type)"
expect no-restore "púh report" "$(printf 'push report\n' | "$compose" --type --no-restore)"
# The typing options, and the user's files tried before they are used.
expect free-marks "người chưa" "$(printf 'nguoiwf chuaw\n' | "$compose" --type --free-marks)"
expect free-marks-words "chơi" "$(printf 'choiw\n' | "$compose" --free-marks)"
expect quick-consonants "chao bang" "$(printf 'ccao bag\n' | "$compose" --type --quick-consonants)"
expect auto-capital "ok. Ban! 3. ok... ok" "$(printf 'ok. ban! 3. ok... ok\n' | "$compose" --type --auto-capital)"
expect undo-esc "user ok" "$(printf 'user\033\033 ok\n' | "$compose" --type --undo-esc)"
files=$(mktemp -d)
printf '\357\273\277ko = kh\303\264ng\nbad line\ngg = good game\\nwp\n' > "$files/macros.txt"
printf '!how\nbox\n' > "$files/words.txt"
expect macros-file "không sao good game
wp" "$(printf 'ko sao gg\n' | "$compose" --type --macros "$files/macros.txt" 2>/dev/null)"
expect macros-bad-line-said "zumira-compose: macros.txt: bỏ qua dòng 2 (cần: từ tắt, dấu Tab hoặc \" = \", chữ thay vào tối đa 2000 ký tự)" \
  "$(printf 'ko\n' | "$compose" --type --macros "$files/macros.txt" 2>&1 >/dev/null)"
expect words-file "hơ box" "$(printf 'how box\n' | "$compose" --type --words "$files/words.txt")"
expect_failure macros-missing 'ko\n' --type --macros "$files/none.txt"
expect_failure macros-without-file 'ko\n' --type --macros
rm -r "$files"
expect_failure bad-flag 'a\n' --frobnicate
expect_failure invalid-utf8 'a\n\377\n'
expect_failure overlong-utf8 '\300\257\n'
expect_failure encoded-surrogate '\355\240\200\n'
expect_failure truncated-utf8 'a\342\202\n' --type
err=$("$compose" --type < / 2>&1 >/dev/null)
check_failure unreadable-input $? "$err"
if [ -w /dev/full ]; then
  err=$(echo ddoongf | "$compose" 2>&1 >/dev/full)
  check_failure unwritable-output $? "$err"
fi
# A held key: a line of a million letters is one word whose keys all end up as typed.
expect held-key-line 1000001 "$(head -c 1000000 /dev/zero | tr '\0' w | "$compose" --type | wc -c | tr -d ' ')"
# 65 and 200 presses of one letter: the cap gives a word its keys back at once, and the
# rest pass, whether its letters compose (aa, dd, oo) or not.
for letter in a d o w s; do
  line=$(printf '%065d %0200d' 0 0 | tr 0 "$letter")
  expect "cap-keeps-the-keys-$letter" "$line" "$(printf '%s\n' "$line" | "$compose" --type)"
done
# Without the restore, a word that cannot be Vietnamese shows what it showed when it
# stopped composing, then its keys as typed: bb stops at once, âb at its b.
expect frozen-words-without-restore "$(printf '%062daa %063daa â%062d' 0 0 0 | tr 0 b)" \
  "$(printf '%062daa %063daa aa%062d\n' 0 0 0 | tr 0 b | "$compose" --type --no-restore)"
expect partial-output-before-invalid "ba" "$(printf 'ba\n\377\n' | "$compose" 2>/dev/null)"

[ $failures -eq 0 ]
