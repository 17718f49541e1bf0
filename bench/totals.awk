# Anchor for the status generator: per-conference export and import totals
# from the count lines of a caller log (name: the text after the marker, cut
# to 24 characters, up to its last "."; count: the line's first word).
#   awk -f totals.awk CALLER.LOG
BEGIN {
  export_marker = " Msg(s)from area: "
  import_marker = " messages imported to area "
}
function name_after(line, at, marker,    rest) {
  rest = substr(line, at + length(marker), 24)
  if (match(rest, /.*\./) && RLENGTH > 1) return substr(rest, 1, RLENGTH - 1)
  return ""
}
{
  if ((at = index($0, export_marker)) > 0) {
    name = name_after($0, at, export_marker)
    if (name != "") exported[name] += $1
  } else if ((at = index($0, import_marker)) > 0) {
    name = name_after($0, at, import_marker)
    if (name != "") imported[name] += $1
  }
}
END {
  for (name in exported) print "export", name, exported[name]
  for (name in imported) print "import", name, imported[name]
}
