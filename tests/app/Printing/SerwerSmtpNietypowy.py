# An SMTP server on the loopback that misbehaves, as the second argument
# says. After the envelope: "data-250" answers DATA with 250 instead of
# asking for the message; "stall" asks for the message, then reads nothing
# more, so that a long message stays half sent and a short one waits in the
# connection's buffers; "no-reply" reads the whole message and never answers
# its final dot; "slow" answers the final dot after 3 s. Before it: "busy"
# greets with 421; "drop" closes the connection instead of answering EHLO;
# "tls-junk" offers STARTTLS and answers it with bytes that are no TLS;
# "login-required" refuses MAIL FROM with 530. Prints its port and keeps no
# mail; in the folder given it marks each DATA command (data-N), each final
# dot (received-N) and each stall (stalled-N) with a file. Ends when its
# standard input is closed.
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
        mark('received')
        mark('stalled')
        if mode == 'slow':
            await asyncio.sleep(3)
            return '250 OK'
        await asyncio.Event().wait()


class Misbehaving(SMTP):
    async def smtp_DATA(self, arg):
        mark('data')
        if mode == 'data-250':
            await self.push('250 OK')
            return
        if mode in ('no-reply', 'slow'):
            await super().smtp_DATA(arg)
            return
        await self.push('354 End data with <CR><LF>.<CR><LF>')
        self.transport.pause_reading()
        mark('stalled')
        await asyncio.Event().wait()


# A server that fails before the envelope, in plain lines.
async def failing(reader, writer):
    def say(line):
        writer.write(line.encode() + b'\r\n')

    if mode == 'busy':
        say('421 4.3.2 Service not available')
        await writer.drain()
        writer.close()
        return
    say('220 localhost ESMTP')
    while line := await reader.readline():
        verb = line.split()[0].upper() if line.split() else b''
        if verb in (b'EHLO', b'HELO'):
            if mode == 'drop':
                break
            say('250-localhost')
            say('250 STARTTLS' if mode == 'tls-junk' else '250 8BITMIME')
        elif verb == b'STARTTLS':
            say('220 Ready to start TLS')
            await writer.drain()
            # The client's greeting of TLS, answered by what is none.
            await reader.read(1)
            writer.write(b'to nie jest TLS\r\n' * 8)
            await writer.drain()
            break
        elif verb == b'MAIL':
            say('530 5.7.0 Authentication required')
        elif verb == b'QUIT':
            say('221 Bye')
            await writer.drain()
            break
        else:
            say('250 OK')
        await writer.drain()
    writer.close()


async def serve():
    listening = socket.socket()
    # A small window: the client's sending stops soon after the server stops
    # reading.
    listening.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 4096)
    listening.bind(('127.0.0.1', 0))
    listening.listen()
    loop = asyncio.get_running_loop()
    if mode in ('busy', 'drop', 'tls-junk', 'login-required'):
        server = await asyncio.start_server(failing, sock=listening)
    else:
        server = await loop.create_server(lambda: Misbehaving(Silent()), sock=listening)
    print(listening.getsockname()[1], flush=True)
    await loop.run_in_executor(None, sys.stdin.read)
    server.close()


asyncio.run(serve())
