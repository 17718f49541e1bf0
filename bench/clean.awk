# Anchor for the clean-up: a copy of the caller log without the front-end
# mailer's lines and the FIDO and NETMAIL run begin and end lines (the same
# table of patterns as the clean-up's first pass).
#   awk -f clean.awk CALLER.LOG > CLEANED.LOG
BEGIN {
  ORS = "\r\n"
  blanks = "                        "
  at_7 = "^(Carrier dropped|EMSI|Sent ACK|Sent EMSI|Received emsi|Connected to|In receive|" \
         "In state|Incoming connection|send emsi|Sending Emsi|Sending EMSI|Remote AKA|" \
         "Beginning mail|Shelling to|End of mail|Disconnected from|Removing|Dialing|CONNECT|" \
         "Nothing to send|Event|Exporting|Line was busy|Packet|POLL|\\(POLL\\)|Private|" \
         "Sending netmail)"
  at_18 = "^(Beginning mail run|Beginning incoming mail transfer|Ending mail run|" \
          "Removing POLL|Adding POLL|Beginning FIDO Message Export|Ending FIDO Message Export|" \
          "Beginning FIDO mail import|Ending message import|Beginning NETMAIL export|" \
          "Ending NETMAIL export)"
  from_7 = "received|requested|duplicate| bps |sent|from this packet"
}
{
  sub(/\r$/, "")
  if (substr($0, 1, 24) == blanks) next
  rest = substr($0, 7)
  if (rest ~ at_7 || rest ~ from_7 || substr($0, 18) ~ at_18 || $0 ~ /reque$/) next
  print
}
