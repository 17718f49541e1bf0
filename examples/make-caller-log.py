#!/usr/bin/env python3
"""Writes the example board's caller log: March 1996 of a small two-node
PCBoard system that polls its FidoNet hub every night (and some evenings),
with callers, doors, file transfers, the front-end mailer's lines and the
FIDO import and export runs of four networks' conferences.

    python3 examples/make-caller-log.py > examples/board/PCB/CALLER.LOG

The output is fixed by the seed, so running it again gives the same file.
A second file, the first mail run of April 1st, is written with --april:
appended to the log it makes the next run of veskoran roll the month over.
"""
import random
import sys

STARS = "*" * 62

# Conference name, mean imports per nightly run, mean exports per run.
CONFERENCES = [
    ("NETMAIL", 3, 2),
    ("FIDO.SYSOP", 22, 3),
    ("FIDO.PCBOARD", 14, 2),
    ("FIDO.DOS_HELP", 9, 1),
    ("ORB.SCIENCE", 18, 2),
    ("ORB.SPACE", 25, 3),
    ("ORB.ASTRONOMY", 7, 1),
    ("RIME_CHAT", 60, 6),
    ("RIME_SYSOP", 15, 2),
    ("RIME_PROGRAMMING", 11, 1),
    ("TREK.TNG", 30, 3),
    ("TREK.DS9", 34, 4),
    ("TREK.VOYAGER", 20, 2),
]

CALLERS = [
    ("MARY JONES", "DAYTON, OH"),
    ("JOHN SMITH", "SPRINGFIELD, IL"),
    ("ROBERT CHEN", "COLUMBUS, OH"),
    ("LINDA OKAFOR", "KETTERING, OH"),
    ("DAVE MUELLER", "FAIRBORN, OH"),
    ("SUSAN PARK", "XENIA, OH"),
    ("TOM BRADLEY", "MIAMISBURG, OH"),
    ("KAREN WHITE", "BEAVERCREEK, OH"),
    ("PAUL NOVAK", "SPRINGFIELD, OH"),
    ("JIM O'CONNOR", "CENTERVILLE, OH"),
    ("ANNA KOVACS", "HUBER HEIGHTS, OH"),
    ("MIKE DELUCA", "TROY, OH"),
]

DOORS = ["QWK", "TRADEWARS", "LORD", "BLUEWAVE", "USURPER"]
FILES = [
    "PKZ204G.EXE", "FD224.ZIP", "NODE9610.ZIP", "QMODEM50.ZIP", "SCAN228.ZIP",
    "DOOM19S.ZIP", "TELIX322.ZIP", "ARJ241.EXE", "LHA255.EXE", "4DOS55.ZIP",
]
SPEEDS = ["14400/ARQ/V32BIS", "28800/ARQ/V34/LAPM/V42BIS", "2400", "9600/ARQ/V32"]
HUB = "1:234/5"


def stamp(day, minutes):
    return "03-%02d-96 (%02d:%02d)" % (day, minutes // 60, minutes % 60)


def packet_name(rng):
    return "%08X" % rng.getrandbits(32)


def poll_hub(rng, out, day, t):
    """The front end dials the hub and picks up the mail; returns the time."""
    out.append(STARS)
    out.append(stamp(day, t) + " Beginning mail run")
    out.append("      Event %s started" % ("2 (nightly mail)" if t < 12 * 60 else "3 (evening mail)"))
    tries = 1 + (rng.random() < 0.2)
    for attempt in range(tries):
        out.append("      Dialing %s (Hub)" % HUB)
        if attempt < tries - 1:
            out.append("      Line was busy")
            t += 2
    speed = rng.choice(SPEEDS[:2])
    out.append("      CONNECT %s" % speed)
    out.append("      Connected to %s" % HUB)
    out.append("      Sending EMSI")
    out.append("      Received emsi data from %s" % HUB)
    out.append("      Remote AKA %s@fidonet" % HUB)
    out.append("      Remote AKA 77:1/0@orbnet")
    out.append("      In receive state")
    size = rng.randint(20000, 90000)
    out.append("      %s.PKT %s bytes received, %d bps" % (packet_name(rng), format(size, ","), 2880 * rng.randint(5, 10)))
    if rng.random() < 0.3:
        out.append("                        NODEDIFF.A%02d 14,203 bytes received" % (day * 7 % 100))
    out.append("      Nothing to send")
    out.append("      End of mail session")
    out.append("      Disconnected from %s" % HUB)
    t += rng.randint(3, 6)
    out.append(stamp(day, t) + " Ending mail run")
    return t


def import_run(rng, out, day, t, scale):
    out.append(stamp(day, t) + " Beginning FIDO mail import")
    out.append("      Packet %s.PKT from %s" % (packet_name(rng), HUB))
    names = [c for c in CONFERENCES if rng.random() < 0.85]
    rng.shuffle(names)
    for name, imports, _ in names:
        count = max(1, int(rng.gauss(imports * scale, imports * scale / 3)))
        out.append("      %d messages imported to area %s." % (count, name))
    if rng.random() < 0.4:
        out.append("      %d duplicate messages from this packet killed" % rng.randint(1, 9))
    t += rng.randint(1, 3)
    out.append(stamp(day, t) + " Ending message import")
    return t


def export_run(rng, out, day, t, scale):
    out.append(stamp(day, t) + " Beginning FIDO Message Export")
    for name, _, exports in CONFERENCES:
        count = int(rng.gauss(exports * scale, exports * scale / 2))
        if count > 0:
            out.append("      %d Msg(s)from area: %s." % (count, name))
    t += 1
    out.append(stamp(day, t) + " Ending FIDO Message Export")
    out.append(stamp(day, t) + " Beginning NETMAIL export")
    out.append("      Sending netmail to %s" % HUB)
    out.append(stamp(day, t) + " Ending NETMAIL export")
    out.append(stamp(day, t) + " Adding POLL %s" % HUB)
    return t


def send_to_hub(rng, out, day, t):
    out.append(stamp(day, t) + " Beginning mail run")
    out.append("      (POLL) %s" % HUB)
    out.append("      Dialing %s (Hub)" % HUB)
    out.append("      CONNECT %s" % rng.choice(SPEEDS[:2]))
    out.append("      Sending Emsi")
    out.append("      Sent ACK")
    size = rng.randint(3000, 15000)
    out.append("      %s.PKT %s bytes sent" % (packet_name(rng), format(size, ",")))
    out.append("      End of mail session")
    out.append("      Disconnected from %s" % HUB)
    t += 2
    out.append(stamp(day, t) + " Removing POLL %s" % HUB)
    out.append(stamp(day, t) + " Ending mail run")
    return t


def mail_processing(rng, out, day, t, scale):
    """A complete mail run: poll, import, export, send; returns the time."""
    t = poll_hub(rng, out, day, t)
    t = import_run(rng, out, day, t + 1, scale)
    t = export_run(rng, out, day, t + 1, scale)
    return send_to_hub(rng, out, day, t + 1)


def incoming_call(rng, out, day, t):
    node = "1:234/%d" % rng.choice([17, 77, 101, 230])
    out.append(STARS)
    out.append(stamp(day, t) + " Beginning incoming mail transfer")
    out.append("      Incoming connection %s" % rng.choice(SPEEDS))
    out.append("      Received emsi from %s" % node)
    out.append("      Remote AKA %s" % node)
    out.append("      Sending EMSI")
    if rng.random() < 0.5:
        out.append("      File request from %s: FILES, one file sent on reque" % node)
    else:
        out.append("      1 file(s) received, %s bytes" % format(rng.randint(900, 9000), ","))
    out.append("      Disconnected from %s" % node)
    t += 2
    out.append(stamp(day, t) + " Ending mail run")
    return t


def caller_session(rng, out, day, t, node):
    name, city = rng.choice(CALLERS)
    if rng.random() < 0.12:
        name, city = "SYSOP", "LOCAL"
    out.append(STARS)
    out.append(stamp(day, t) + " %s (%s)" % (name, city))
    if city != "LOCAL":
        out.append(stamp(day, t) + " Node %d, %s, ANSI" % (node, rng.choice(SPEEDS)))
    for _ in range(rng.randint(1, 4)):
        t += rng.randint(1, 6)
        what = rng.random()
        if what < 0.35:
            door = rng.choice(DOORS)
            out.append(stamp(day, t) + " Opened Door: %s" % door)
            t += rng.randint(3, 15)
            out.append(stamp(day, t) + " Returned from Door: %s" % door)
        elif what < 0.6:
            out.append(stamp(day, t) + " Downloaded: %s (Z)" % rng.choice(FILES))
        elif what < 0.7:
            out.append(stamp(day, t) + " Uploaded: %s (Z)" % rng.choice(FILES))
        elif what < 0.9:
            conf = rng.choice(CONFERENCES)[0]
            out.append(stamp(day, t) + " Joined Conference: %s" % conf)
            out.append(stamp(day, t) + " Left a message in %s" % conf)
        else:
            out.append(stamp(day, t) + " Paged the Sysop")
    t += rng.randint(1, 4)
    out.append(stamp(day, t) + " Logoff (G), %d minutes used" % rng.randint(5, 55))
    return t


def day_lines(rng, day):
    out = []
    t = mail_processing(rng, out, day, 3 * 60 + rng.randint(0, 8), 1.0)
    events = []
    for _ in range(rng.randint(7, 14)):
        events.append((rng.randint(7 * 60, 23 * 60), "caller"))
    for _ in range(rng.randint(0, 2)):
        events.append((rng.randint(9 * 60, 22 * 60), "incoming"))
    evening = day % 3 == 1 or day == 31
    if evening:
        events.append((19 * 60 + 30, "mail"))
    # The example runs the status generator at 19:45 on the last day.
    closing = 19 * 60 + 40 if day == 31 else 23 * 60 + 50
    node = 1
    for start, kind in sorted(events):
        start = max(start, t + 1)
        if kind != "mail" and start >= closing - 25:
            continue
        if kind == "caller":
            node = 3 - node
            t = caller_session(rng, out, day, start, node)
        elif kind == "incoming":
            t = incoming_call(rng, out, day, start)
        else:
            t = mail_processing(rng, out, day, start, 0.4)
    return out


def april_first(rng):
    """The first mail run of the new month, as the front end logs it."""
    lines = []
    global stamp
    month_stamp = stamp
    stamp = lambda day, minutes: "04-01-96 (%02d:%02d)" % (minutes // 60, minutes % 60)
    try:
        mail_processing(rng, lines, 1, 3 * 60 + 2, 1.0)
    finally:
        stamp = month_stamp
    return lines


def main():
    rng = random.Random(1996)
    lines = []
    for day in range(1, 32):
        lines.extend(day_lines(rng, day))
    if sys.argv[1:] == ["--april"]:
        lines = april_first(rng)
    sys.stdout.buffer.write("".join(line + "\r\n" for line in lines).encode("cp437"))


if __name__ == "__main__":
    main()
