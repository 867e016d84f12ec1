# The appearance test's record of the calculator's form as a C++ table, so
# that the start-up reference reads no file and matches no text at start:
# one entry per widget of the form with a place or a text, in the record's
# order: { "class", x, y, width, height, has place, "text" }.
function quoted(s) {
  gsub(/\\/, "\\\\", s)
  gsub(/"/, "\\\"", s)
  return "\"" s "\""
}
$1 == "start" && index($2, "TExpCalcForm:") == 1 && ($3 == "geometry:" || $3 == "text:") {
  path = $2
  value = substr($0, length($1) + length($2) + length($3) + 4)
  if (!(path in slot)) {
    slot[path] = count++
    name = path
    sub(/.*\//, "", name); sub(/^[^:]*:/, "", name); sub(/#.*/, "", name)
    kind[slot[path]] = name
    place[slot[path]] = "0, 0, 0, 0, false"
    text[slot[path]] = ""
  }
  if ($3 == "text:") {
    text[slot[path]] = value
  } else if (value ~ /^-?[0-9]+,-?[0-9]+ [0-9]+x[0-9]+$/) {
    split(value, part, /[, x]/)
    place[slot[path]] = part[1] ", " part[2] ", " part[3] ", " part[4] ", true"
  }
}
END {
  for (i = 0; i < count; ++i) {
    printf "{%s, %s, %s},\n", quoted(kind[i]), place[i], quoted(text[i])
  }
}
