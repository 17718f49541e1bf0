# A large caller log for the interrupt tests: DAYS days of January 1995 with
# RUNS mailer sessions and mail runs each, then two lines of the 16th.
#   awk -v DAYS=15 -v RUNS=10000 -f big_log.awk
BEGIN {
  ORS = "\r\n"
  stars = sprintf("%62s", "")
  gsub(/ /, "*", stars)
  print stars
  for (d = 1; d <= DAYS; d++) {
    for (i = 0; i < RUNS; i++) {
      t = sprintf("(%02d:%02d)", i % 24, i % 60)
      printf "01-%02d-95 %s NODE %d ONLINE\r\n", d, t, i % 9
      print "      Dialing 1:234/" i
      print "      CONNECT 14400"
      printf "01-%02d-95 %s Beginning FIDO Message Export\r\n", d, t
      print "      " (i % 7) " Msg(s)from area: AREA" (i % 300) "."
      print "      3 messages imported to area AREA" (i % 200) "."
      print stars
    }
  }
  print "01-16-95 (00:02) NODE 1 ONLINE"
  print "      2 Msg(s)from area: BETA."
}
