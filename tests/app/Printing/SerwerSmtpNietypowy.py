# An SMTP server on the loopback that misbehaves after the envelope, as the
# second argument says: "data-250" answers DATA with 250 instead of asking
# for the message; "stall" asks for the message, then reads nothing more, so
# that a long message stays half sent and a short one waits in the
# connection's buffers; "no-reply" reads the whole message and never answers
# its final dot. Prints its port and keeps no mail; in the folder given it
# marks each DATA command (data-N) and each stall (stalled-N) with a file.
# Ends when its standard input is closed.
import asyncio
import os
import socket
import sys

from aiosmtpd.smtp import SMTP

folder = sys.argv[1]
mode = sys.argv[2]
marks = {}


def mark(name):
    marks[name] = marks.get(name, 0) + 1
    open(os.path.join(folder, '%s-%d' % (name, marks[name])), 'w').close()


class Silent:
    async def handle_DATA(self, server, session, envelope):
        mark('stalled')
        await asyncio.Event().wait()


class Misbehaving(SMTP):
    async def smtp_DATA(self, arg):
        mark('data')
        if mode == 'data-250':
            await self.push('250 OK')
            return
        if mode == 'no-reply':
            await super().smtp_DATA(arg)
            return
        await self.push('354 End data with <CR><LF>.<CR><LF>')
        self.transport.pause_reading()
        mark('stalled')
        await asyncio.Event().wait()


async def serve():
    listening = socket.socket()
    # A small window: the client's sending stops soon after the server stops
    # reading.
    listening.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listening.bind(('127.0.0.1', 0))
    listening.listen()
    loop = asyncio.get_running_loop()
    server = await loop.create_server(lambda: Misbehaving(Silent()), sock=listening)
    print(listening.getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(serve())
